#include "users/PasswordHash.h"

#include <QByteArray>

#include <sodium.h>

#include <stdexcept>

namespace {

void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("The password library could not be started");
}

// The UTF-8 bytes of a text, wiped when they go out of scope.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
    ~SecretBytes() {
        if (!bytes_.isEmpty()) sodium_memzero(bytes_.data(), size_t(bytes_.size()));
    }
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

}  // namespace

QString normalisePassword(const QString& typed) { return typed.trimmed().toUpper(); }

QString fnHashPassword(const QString& password) {
    ensureSodium();
    QString normal = normalisePassword(password);
    SecretBytes secret(normal);
    normal.fill(QLatin1Char(' '));
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("The password could not be stored (out of memory)");
    return QString::fromLatin1(out);
}

bool isPasswordHashRecord(const QString& stored) {
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

bool fnCheckPassword(const QString& typed, const QString& record) {
    if (record.isEmpty() || !isPasswordHashRecord(record)) return false;
    const QByteArray rec = record.toLatin1();
    if (rec.size() >= qsizetype(crypto_pwhash_STRBYTES)) return false;
    ensureSodium();
    QString normal = normalisePassword(typed);
    SecretBytes secret(normal);
    normal.fill(QLatin1Char(' '));
    return crypto_pwhash_str_verify(rec.constData(), secret.data(), secret.size()) == 0;
}

bool matchesClearPassword(const QString& typed, const QString& stored) {
    if (stored.isEmpty() || isPasswordHashRecord(stored)) return false;
    ensureSodium();
    QString a = normalisePassword(typed);
    QString b = normalisePassword(stored);
    SecretBytes sa(a), sb(b);
    a.fill(QLatin1Char(' '));
    b.fill(QLatin1Char(' '));
    // Equal-length digests, so the comparison takes the same time whatever the texts.
    unsigned char da[crypto_generichash_BYTES], db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(sa.data()), sa.size(), nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(sb.data()), sb.size(), nullptr, 0);
    return sodium_memcmp(da, db, sizeof da) == 0;
}
