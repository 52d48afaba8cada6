#pragma once

#include "platform/report/designer/editor.h"

#include <QAbstractScrollArea>

namespace zt::report {

/// The bands of a design, one under the other. A click selects, a drag moves, a drag of the selection's handle
/// resizes; so do the arrow keys, with Shift for the size.
class DesignCanvas : public QAbstractScrollArea {
public:
    DesignCanvas();

    /// The editor must outlive the canvas.
    void attach(DesignEditor& editor);
    int percentage() const { return percentage_; }
    void set_percentage(int percentage);
    /// Where the selection is in the viewport; its handle is at the bottom right corner.
    QRect selection_rectangle() const;

private:
    struct Placed {
        ComponentPath path;
        const Component* component;
        QRectF box;
    };
    struct Drag {
        QPointF start;
        QRectF box;
        bool resizing = false;
        bool moved = false;
    };

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    void arrange();
    double place(const std::vector<Component>& components, const ComponentPath& parent, QRectF area);
    void reshape(QRectF box, QPointF change, bool resizing, bool continued);
    /// From millimetres to the viewport.
    QTransform transform() const;

    DesignEditor* editor_ = nullptr;
    Subscription subscription_;
    std::vector<Placed> placed_;
    std::optional<Drag> drag_;
    int percentage_ = 100;
};

} // namespace zt::report
