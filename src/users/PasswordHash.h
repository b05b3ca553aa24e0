#pragma once

#include <QString>

// How passwords are kept: only as libsodium crypto_pwhash_str records (Argon2id,
// a random salt per record) of the normalised password, never in clear.
//
// The normalised password is the typed text without surrounding blanks, in
// upper case, so passwords match without regard to letter case or blanks.

QString normalisePassword(const QString& typed);

// A new hash record of the normalised password. Throws std::runtime_error when
// the record cannot be made (out of memory).
QString fnHashPassword(const QString& password);

// True when the normalised typed text matches the record. False for an empty,
// unreadable or foreign record.
bool fnCheckPassword(const QString& typed, const QString& record);

// True when the stored value is a hash record of this kind (rather than a
// password kept in clear by an older version of the program).
bool isPasswordHashRecord(const QString& stored);

// A password kept in clear by an older version: true when the normalised typed
// text equals the normalised stored text (compared in constant time). Never true
// for a hash record or an empty stored value.
bool matchesClearPassword(const QString& typed, const QString& stored);
