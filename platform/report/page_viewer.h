#pragma once

#include "platform/base/signal.h"
#include "platform/report/document.h"

#include <QAbstractScrollArea>

namespace zt::report {

enum class Zoom { percentage, whole_page, page_width, actual_size };

/// Shows the pages of a document, one under the other or one at a time. Pages count from 0.
class PageViewer : public QAbstractScrollArea {
public:
    static constexpr int least_percentage = 10;
    static constexpr int greatest_percentage = 400;

    PageViewer();

    /// The document must outlive the viewer, or the next call.
    void show_document(const Document* document);
    void set_single_page(bool single);

    int page_count() const;
    int current_page() const { return current_; }
    /// To that page, or the nearest there is.
    void go_to_page(int page);

    Zoom zoom() const { return zoom_; }
    void set_zoom(Zoom zoom);
    /// In every mode, the size on the screen against that on paper.
    int percentage() const { return qRound(percentage_); }
    void set_percentage(int percentage);

    /// Shows and marks the next line that contains `text` in any case, going round at the end. False when none does.
    bool find(const QString& text, bool backwards = false);

    /// The current page or the zoom changed.
    Signal<> changed;

private:
    struct Place {
        int page = 0;
        int item = -1;

        auto operator<=>(const Place&) const = default;
    };

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    void arrange();
    double pixels_per_mm() const;
    QSize page_size() const;
    /// From the top of all that scrolls.
    int page_top(int page) const;
    QRect page_rectangle(int page) const;

    const Document* document_ = nullptr;
    Zoom zoom_ = Zoom::actual_size;
    double percentage_ = 100;
    int current_ = 0;
    bool single_page_ = false;
    bool scrolling_to_page_ = false;
    std::optional<Place> found_;
};

} // namespace zt::report
