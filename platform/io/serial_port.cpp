#include "platform/io/serial_port.h"

#include "platform/base/error.h"

#include <QRegularExpression>
#include <QSerialPort>

#include <algorithm>

namespace zt::io {
namespace {

QSerialPort::Parity to_qt(Parity parity) {
    switch (parity) {
    case Parity::odd: return QSerialPort::OddParity;
    case Parity::even: return QSerialPort::EvenParity;
    case Parity::mark: return QSerialPort::MarkParity;
    case Parity::space: return QSerialPort::SpaceParity;
    case Parity::none: break;
    }
    return QSerialPort::NoParity;
}

} // namespace

QString serial_device(const QString& port) {
    static const QRegularExpression numbered("^COM([1-9][0-9]?)$", QRegularExpression::CaseInsensitiveOption);
    const QString name = port.trimmed();
    if (const auto match = numbered.match(name); match.hasMatch())
        return QString("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
    return name.startsWith('/') ? name : QString();
}

SerialPort::SerialPort(const SerialSettings& settings, std::function<void(const QByteArray&)> on_data)
    : port_(std::make_unique<QSerialPort>(serial_device(settings.port))) {
    port_->setBaudRate(settings.baud_rate);
    port_->setDataBits(static_cast<QSerialPort::DataBits>(std::clamp(settings.data_bits, 5, 8)));
    // A UART sends one and a half stop bits when asked for two with five data bits; there is no other way to ask.
    port_->setStopBits(settings.stop_bits == StopBits::one ? QSerialPort::OneStop : QSerialPort::TwoStop);
    port_->setParity(to_qt(settings.parity));
    port_->setFlowControl(QSerialPort::NoFlowControl);
    if (port_->portName().isEmpty() || !port_->open(QIODevice::ReadOnly))
        throw Error(QString("impossibile aprire la porta seriale %1: %2").arg(settings.port, port_->errorString()));
    // Devices without modem lines refuse these, and work all the same.
    port_->setDataTerminalReady(false);
    port_->setRequestToSend(false);
    port_->clearError();
    QObject::connect(port_.get(), &QIODevice::readyRead,
                     [port = port_.get(), on_data = std::move(on_data)] { on_data(port->readAll()); });
}

SerialPort::~SerialPort() = default;

} // namespace zt::io
