#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QSerialPort;

namespace zt::io {

enum class Parity { none, odd, even, mark, space };
enum class StopBits { one, one_and_a_half, two };

struct SerialSettings {
    QString port; ///< "COM1" is /dev/ttyS0; a device path is accepted too
    int baud_rate = 9600;
    int data_bits = 8; ///< 5 to 8; others take the nearest
    StopBits stop_bits = StopBits::one;
    Parity parity = Parity::none;
};

/// The device behind a port name; empty when the name is neither "COM" and a number nor an absolute path.
QString serial_device(const QString& port);

/// A port open for reading, without flow control and with DTR and RTS off, for as long as the object lives.
class SerialPort {
public:
    /// Raises zt::Error when the port cannot be opened. `on_data` runs from the event loop, so it must not throw.
    SerialPort(const SerialSettings& settings, std::function<void(const QByteArray&)> on_data);
    ~SerialPort();

private:
    std::unique_ptr<QSerialPort> port_;
};

} // namespace zt::io
