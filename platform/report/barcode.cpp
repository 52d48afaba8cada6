#include "platform/report/barcode.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace zt::report {

namespace {

/// Wider bars than these only make a short code harder to scan.
constexpr double widest_module_mm = 0.6;

int zint_symbology(Symbology symbology, qsizetype length) {
    switch (symbology) {
    case Symbology::code_39: return BARCODE_CODE39;
    case Symbology::code_128: return BARCODE_CODE128;
    case Symbology::ean_8: return length == 8 ? BARCODE_EANX_CHK : BARCODE_EANX;
    case Symbology::ean_13: return length == 13 || length == 8 ? BARCODE_EANX_CHK : BARCODE_EANX;
    case Symbology::upc_a: return BARCODE_UPCA;
    case Symbology::upc_e: return BARCODE_UPCE;
    case Symbology::interleaved_2_of_5: return BARCODE_C25INTER;
    case Symbology::postnet: return BARCODE_POSTNET;
    case Symbology::fim: return BARCODE_FIM;
    case Symbology::codabar: return BARCODE_CODABAR;
    case Symbology::msi: return BARCODE_MSI_PLESSEY;
    case Symbology::qr_code: return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

/// Codabar frames its data with letters, which article codes do not carry.
QString framed(Symbology symbology, const QString& text) {
    return symbology == Symbology::codabar && !text.front().isLetter() ? "A" + text + "B" : text;
}

} // namespace

std::optional<QList<QRectF>> encode_barcode(Symbology symbology, const QString& text, QSizeF size) {
    if (text.isEmpty())
        return std::nullopt;
    const std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    symbol->symbology = zint_symbology(symbology, text.size());
    symbol->input_mode = UNICODE_MODE;
    symbol->output_options = BARCODE_NO_QUIET_ZONES;
    symbol->show_hrt = 0;
    symbol->guard_descent = 0;
    symbol->scale = 0.5F; // one unit to a module
    const QByteArray data = framed(symbology, text).toUtf8();
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    if (ZBarcode_Encode_and_Buffer_Vector(symbol.get(), bytes, static_cast<int>(data.size()), 0) >= ZINT_ERROR)
        return std::nullopt;

    double across = size.width() / symbol->vector->width;
    double down = size.height() / symbol->vector->height;
    if (symbology == Symbology::qr_code)
        across = down = std::min(across, down);
    else
        across = std::min(across, widest_module_mm);
    const double indent = (size.width() - across * symbol->vector->width) / 2;

    QList<QRectF> bars;
    for (const zint_vector_rect* bar = symbol->vector->rectangles; bar; bar = bar->next)
        bars.append({indent + bar->x * across, bar->y * down, bar->width * across, bar->height * down});
    return bars;
}

} // namespace zt::report
