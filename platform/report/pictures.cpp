#include "platform/report/pictures.h"

#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <FreeImage.h>

#include <algorithm>
#include <memory>

namespace zt::report {

namespace {

using Bitmap = std::unique_ptr<FIBITMAP, decltype([](FIBITMAP* bitmap) { FreeImage_Unload(bitmap); })>;
using Memory = std::unique_ptr<FIMEMORY, decltype([](FIMEMORY* memory) { FreeImage_CloseMemory(memory); })>;

[[noreturn]] void fail_to_encode() {
    throw Error("non è stato possibile creare l'immagine della pagina");
}

Bitmap to_bitmap(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_BGR888);
    Bitmap bitmap(FreeImage_ConvertFromRawBits(pixels.bits(), pixels.width(), pixels.height(),
                                               static_cast<int>(pixels.bytesPerLine()), 24, FI_RGBA_RED_MASK,
                                               FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK, TRUE));
    if (!bitmap)
        fail_to_encode();
    FreeImage_SetDotsPerMeterX(bitmap.get(), image.dotsPerMeterX());
    FreeImage_SetDotsPerMeterY(bitmap.get(), image.dotsPerMeterY());
    return bitmap;
}

QByteArray encode_gif(const QImage& image) {
    const Bitmap indexed(FreeImage_ColorQuantize(to_bitmap(image).get(), FIQ_WUQUANT));
    const Memory memory(FreeImage_OpenMemory());
    BYTE* bytes = nullptr;
    DWORD size = 0;
    if (!indexed || !FreeImage_SaveToMemory(FIF_GIF, indexed.get(), memory.get()) ||
        !FreeImage_AcquireMemory(memory.get(), &bytes, &size))
        fail_to_encode();
    return {reinterpret_cast<const char*>(bytes), size};
}

} // namespace

QImage decode_picture(const QByteArray& bytes) {
    if (QImage image = QImage::fromData(bytes); !image.isNull() || bytes.isEmpty())
        return image;
    QByteArray copy = bytes;
    const Memory memory(FreeImage_OpenMemory(reinterpret_cast<BYTE*>(copy.data()), static_cast<DWORD>(copy.size())));
    const Bitmap loaded(FreeImage_LoadFromMemory(FreeImage_GetFileTypeFromMemory(memory.get()), memory.get()));
    const Bitmap pixels(loaded ? FreeImage_ConvertTo32Bits(loaded.get()) : nullptr);
    if (!pixels)
        return {};
    return QImage(FreeImage_GetBits(pixels.get()), static_cast<int>(FreeImage_GetWidth(pixels.get())),
                  static_cast<int>(FreeImage_GetHeight(pixels.get())), QImage::Format_ARGB32)
        .mirrored()
        .copy();
}

QImage read_picture(const QString& path) {
    try {
        return io::file_exists(path) ? decode_picture(io::read_file(path)) : QImage();
    } catch (const Error&) {
        return {};
    }
}

QByteArray encode_picture(const QImage& image, PictureFormat format) {
    if (format == PictureFormat::gif)
        return encode_gif(image);
    const bool jpeg = format == PictureFormat::jpeg;
    QBuffer buffer;
    if (!image.save(&buffer, jpeg ? "JPEG" : format == PictureFormat::bmp ? "BMP" : "PNG", jpeg ? 90 : -1))
        fail_to_encode();
    return buffer.data();
}

QByteArray encode_tiff(int page_count, const std::function<QImage(int)>& page) {
    // FreeImage builds a picture of several pages only in a file.
    const QTemporaryDir folder;
    const QString path = folder.filePath("pages.tif");
    const auto close = [](FIMULTIBITMAP* pages) { return FreeImage_CloseMultiBitmap(pages, TIFF_LZW); };
    std::unique_ptr<FIMULTIBITMAP, decltype(close)> pages(
        FreeImage_OpenMultiBitmap(FIF_TIFF, QFile::encodeName(path).constData(), TRUE, FALSE));
    if (!folder.isValid() || !pages)
        fail_to_encode();
    for (int index = 0; index < page_count; ++index)
        FreeImage_AppendPage(pages.get(), to_bitmap(page(index)).get());
    if (FreeImage_GetPageCount(pages.get()) != page_count || !close(pages.release()))
        fail_to_encode();
    return io::read_file(path);
}

QImage without_background(const QImage& image) {
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    const QRgb background = result.pixel(0, result.height() - 1);
    auto* pixels = reinterpret_cast<QRgb*>(result.bits());
    std::replace(pixels, pixels + result.sizeInBytes() / sizeof(QRgb), background, qRgba(255, 255, 255, 0));
    return result;
}

} // namespace zt::report
