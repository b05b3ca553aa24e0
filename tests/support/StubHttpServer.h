#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <optional>

// A local HTTP server for the tests of code that downloads: it answers each GET
// with what `answer` gives for the request's path and query ("/a?b=c"); no
// answer (nullopt) leaves the request hanging until the client gives up, and
// the status goes with the body. Every request target is kept in `requests`.
// It runs on the test's own thread, served while the client waits.
class StubHttpServer {
public:
    struct Answer {
        QByteArray body;
        int status = 200;
    };
    std::function<std::optional<Answer>(const QString& target)> answer;
    QStringList requests;

    StubHttpServer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

private:
    void serve(QTcpSocket* s) {
        QByteArray& got = pending_[s];
        got += s->readAll();
        if (!got.contains("\r\n\r\n")) return;
        const QList<QByteArray> line = got.left(got.indexOf("\r\n")).split(' ');
        pending_.remove(s);
        const QString target = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
        requests << target;
        const std::optional<Answer> a = answer ? answer(target) : std::nullopt;
        if (!a) return;
        s->write("HTTP/1.1 " + QByteArray::number(a->status) + " X\r\nContent-Type: text/plain\r\nContent-Length: " +
                 QByteArray::number(a->body.size()) + "\r\nConnection: close\r\n\r\n" + a->body);
        s->disconnectFromHost();
    }
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};
