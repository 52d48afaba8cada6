#include "platform/report/designer/editor.h"

#include "platform/report/properties.h"

#include <algorithm>

namespace zt::report {

namespace {

ComponentPath parent_of(ComponentPath path) {
    path.pop_back();
    return path;
}

Component fresh_component(Kind kind, const Font& font) {
    Component component{.kind = kind, .font = font};
    if (is_band(kind)) {
        component.height = 10;
        return component;
    }
    const bool one_line = kind <= Kind::total || kind == Kind::check_box;
    component.set_box({2, 1, 30, kind == Kind::line ? 0.2 : one_line ? 4 : 12});
    if (kind == Kind::label)
        component.text = "testo";
    if (kind == Kind::shape)
        component.line_color = Qt::black;
    return component;
}

/// What followed a component goes on following it under its new name, or whatever it followed when it is gone.
void redirect_followers(std::vector<Component>& siblings, const QString& from, const QString& to) {
    for (Component& sibling : siblings)
        if (!from.isEmpty() && sibling.below.compare(from, Qt::CaseInsensitive) == 0)
            sibling.below = to;
}

} // namespace

std::vector<Component>& DesignEditor::children_of(const ComponentPath& path) {
    return path.empty() ? design_.bands : at(path).children;
}

Component& DesignEditor::at(const ComponentPath& path) {
    return children_of(parent_of(path)).at(path.back());
}

const Component* DesignEditor::selected() const {
    const Component* component = nullptr;
    for (const int index : selection_)
        component = &(component ? component->children : design_.bands).at(index);
    return component;
}

void DesignEditor::select(ComponentPath path) {
    selection_ = std::move(path);
    changed();
}

void DesignEditor::remember() {
    if (saved_steps_ > history_.size())
        saved_steps_.reset();
    history_.emplace_back(design_, selection_);
}

void DesignEditor::change_selected(const std::function<void(Component&)>& change, bool continued) {
    if (selection_.empty())
        return;
    if (!continued)
        remember();
    Component& component = at(selection_);
    const QString old_name = component.name;
    change(component);
    redirect_followers(children_of(parent_of(selection_)), old_name, component.name);
    changed();
}

void DesignEditor::change_page(QSizeF paper, Margins margins) {
    remember();
    design_.paper = paper;
    design_.margins = margins;
    changed();
}

QString DesignEditor::free_name(Kind kind) {
    for (int number = 1;; ++number)
        if (QString name = kind_keys()[static_cast<int>(kind)] + "_" + QString::number(number);
            !find_component(design_.bands, name))
            return name;
}

bool DesignEditor::add(Kind kind) {
    const auto can_hold = [&](Kind holder) {
        return is_band(kind) ? holder == Kind::sub_report : is_band(holder) || holder == Kind::region;
    };
    ComponentPath holder = selection_;
    while (!holder.empty() && !can_hold(at(holder).kind))
        holder.pop_back();
    if (holder.empty() && !is_band(kind))
        return false;

    remember();
    Component component = fresh_component(kind, design_.font);
    component.name = free_name(kind);
    std::vector<Component>& siblings = children_of(holder);
    const auto later = std::ranges::find_if(siblings, [&](const Component& band) { return band.kind > kind; });
    const auto added = siblings.insert(is_band(kind) ? later : siblings.end(), component);
    holder.push_back(static_cast<int>(added - siblings.begin()));
    select(holder);
    return true;
}

void DesignEditor::remove_selected() {
    if (selection_.empty())
        return;
    remember();
    std::vector<Component>& siblings = children_of(parent_of(selection_));
    const Component removed = at(selection_);
    siblings.erase(siblings.begin() + selection_.back());
    redirect_followers(siblings, removed.name, removed.below);
    select(parent_of(selection_));
}

void DesignEditor::undo() {
    if (history_.empty())
        return;
    std::tie(design_, selection_) = std::move(history_.back());
    history_.pop_back();
    changed();
}

} // namespace zt::report
