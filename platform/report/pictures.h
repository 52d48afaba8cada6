#pragma once

#include <QImage>

#include <functional>

namespace zt::report {

enum class PictureFormat { png, jpeg, bmp, gif };

/// Any format that Qt or FreeImage reads; a null image when the bytes or the file are no picture.
QImage decode_picture(const QByteArray& bytes);
QImage read_picture(const QString& path);

/// Both raise zt::Error on failure.
QByteArray encode_picture(const QImage& image, PictureFormat format);
QByteArray encode_tiff(int page_count, const std::function<QImage(int)>& page);

/// Makes transparent every pixel that has the colour of the bottom left corner.
QImage without_background(const QImage& image);

} // namespace zt::report
