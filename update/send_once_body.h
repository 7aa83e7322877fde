#pragma once
// A request body that can be read only once. Qt's HTTP client resends a
// request on its own when the server closes the connection without answering,
// but only after rewinding the body; this one refuses, so the request fails
// instead of going out again.

#include <QByteArray>
#include <QIODevice>
#include <QNetworkReply>
#include <cstring>

namespace quirewell {

class SendOnceBody : public QIODevice {
public:
    explicit SendOnceBody(const QByteArray& data, QObject* parent = nullptr)
        : QIODevice(parent), data_(data) {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return data_.size(); }
    bool reset() override { return false; }
    bool seek(qint64 pos) override { return pos >= this->pos() && QIODevice::seek(pos); }

protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 count = qMin(max, data_.size() - pos());
        if (count <= 0) return 0;
        std::memcpy(out, data_.constData() + pos(), static_cast<std::size_t>(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
};

// Bounds how much of the response Qt holds for the reply. Qt starts a request
// that carries a body only from the event loop, and a limit set before that
// start never reaches its HTTP thread (measured with Qt 6.4: the whole
// response was buffered); so the limit is set from the event loop too, after
// the start.
inline void limitReadBuffer(QNetworkReply* reply, qint64 bytes) {
    QMetaObject::invokeMethod(
        reply, [reply, bytes] { reply->setReadBufferSize(bytes); }, Qt::QueuedConnection);
}

}  // namespace quirewell
