#include "bench/kit/benchmark.h"
#include "platform/io/files.h"
#include "platform/report/painting.h"
#include "platform/report/report.h"
#include "platform/report/typeface.h"
#include "platform/sql/dataset.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

using namespace zt;

constexpr auto list_template = R"({"margins": [10, 10, 10, 10], "bands": [
  {"kind": "header", "height": 12, "components": [
    {"kind": "label", "text": "Venduto per cliente", "size": 14, "box": [0, 0, 100, 6]},
    {"kind": "system", "shows": "page_of_count", "align": "right", "box": [160, 0, 30, 4]}]},
  {"kind": "group_header", "field": "customer", "height": 6, "components": [
    {"kind": "data_text", "field": "customer", "bold": true, "box": [0, 1, 100, 4]}]},
  {"kind": "detail", "height": 4.5, "components": [
    {"kind": "data_text", "field": "code", "box": [0, 0, 25, 4]},
    {"kind": "memo", "field": "description", "box": [27, 0, 85, 4]},
    {"kind": "data_text", "field": "day", "box": [115, 0, 20, 4]},
    {"kind": "data_text", "field": "quantity", "format": ",0.00", "align": "right", "box": [140, 0, 20, 4]},
    {"kind": "data_text", "field": "amount", "format": ",0.00", "align": "right", "box": [165, 0, 25, 4]}]},
  {"kind": "group_footer", "field": "customer", "height": 7, "components": [
    {"kind": "total", "field": "amount", "format": ",0.00", "bold": true, "align": "right", "box": [165, 1, 25, 4]}]}]})";

/// Sales lines, forty to a customer, printed to PDF in two passes.
struct SalesList {
    explicit SalesList(int lines) {
        for (int n = 0; n < lines; ++n)
            rows.add({QString("Cliente %1").arg(n / 40), QString("ART%1").arg(n),
                      QString("Articolo di qualità n. %1").arg(n), Date(2026, 1, 1) + n % 365, n % 17 + 1, n * 1.37});
        io::write_text(folder.filePath("list.rtm"), list_template);
        list.pipeline = "rows";
        list.two_passes = true;
        list.device = report::Device::pdf;
        list.file_name = folder.filePath("list.pdf");
    }

    void print() {
        list.load_template(folder.filePath("list.rtm"));
        list.print();
    }

    QTemporaryDir folder;
    sql::MemoryTable rows{{{"customer"},
                           {"code"},
                           {"description"},
                           {"day", sql::FieldKind::date},
                           {"quantity", sql::FieldKind::number},
                           {"amount", sql::FieldKind::number}}};
    report::Pipelines pipelines{{"rows", &rows}};
    report::Report list{pipelines};
};

void draw_texts(const report::Document& document, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(report::painting_dpi);
    writer.setPageLayout(report::page_layout(document.paper));
    QPainter painter(&writer);
    painter.setFont(report::Typeface::of({}).font());
    for (const report::Page& page : document.pages) {
        if (&page != document.pages.data())
            writer.newPage();
        for (const report::Item& item : page.items)
            painter.drawText(box_of(item).bottomLeft() * report::units_per_mm, std::get<report::Text>(item).text);
    }
}

} // namespace

ZT_BENCHMARK(print_pdf, 2.5) {
    SalesList sales(10'000);
    sales.print();
    bench::check("peak_mb", bench::peak_memory_bytes() / 1e6, 300);
    const report::Document texts = sales.list.lay_out();
    return bench::compare([&] { sales.print(); }, [&] { draw_texts(texts, sales.folder.filePath("bare.pdf")); });
}

ZT_BENCHMARK(print_growth, 12) {
    SalesList large(10'000);
    SalesList small(1'000);
    return bench::compare([&] { large.print(); }, [&] { small.print(); });
}
