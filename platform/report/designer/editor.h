#pragma once

#include "platform/base/signal.h"
#include "platform/report/component.h"

namespace zt::report {

/// Where a component is: its index among the bands, then among each one's children. Empty for the page itself.
using ComponentPath = std::vector<int>;

/// A design being edited, with its selection and the way back. The designer's widgets show it and change it.
class DesignEditor {
public:
    explicit DesignEditor(Design design) : design_(std::move(design)) {}

    const Design& design() const { return design_; }
    const ComponentPath& selection() const { return selection_; }
    /// Null when the page is selected.
    const Component* selected() const;
    void select(ComponentPath path);

    /// Each of these is one step for undo(). `continued` joins a change to the step before, as in a drag.
    void change_selected(const std::function<void(Component&)>& change, bool continued = false);
    void change_page(QSizeF paper, Margins margins);
    /// A band goes to its place among the bands of the selection's report or sub-report; any other component into the
    /// band or region that is or holds the selection. False when there is no such place.
    bool add(Kind kind);
    void remove_selected();

    void undo();
    bool modified() const { return history_.size() != saved_steps_; }
    void mark_saved() { saved_steps_ = history_.size(); }

    /// The design or the selection changed.
    Signal<> changed;

private:
    std::vector<Component>& children_of(const ComponentPath& path);
    Component& at(const ComponentPath& path);
    QString free_name(Kind kind);
    void remember();

    Design design_;
    ComponentPath selection_;
    std::vector<std::pair<Design, ComponentPath>> history_;
    std::optional<std::size_t> saved_steps_ = 0;
};

} // namespace zt::report
