#pragma once

#include "platform/report/band_renderer.h"

namespace zt::report {

/// Goes through rows, opening and closing their groups and keeping the totals. Where the bands end up is left to the
/// derived class.
class RowWalker {
public:
    RowWalker(Report& report, std::vector<Component>& bands, sql::Dataset& rows, double width);
    virtual ~RowWalker() = default;

protected:
    struct Group {
        Component* header;
        Component* footer;
    };

    void walk(const std::vector<int>& row_indexes);

    /// Renders and places a band, which may be null.
    void print(Component* band);
    /// The first band of a kind, or null.
    Component* band(Kind kind) const;
    void reset_totals(const QString& scope);

    /// Outermost first.
    const std::vector<Group>& groups() const { return groups_; }
    /// How many groups have printed their header and not yet their footer.
    std::size_t open_groups() const { return open_groups_; }
    sql::Dataset& rows() const { return rows_; }
    BandRenderer& renderer() { return renderer_; }

    virtual void place(const Component& band, Block block) = 0;
    /// The groups from `level` inwards are about to open on the current row.
    virtual void before_groups(std::size_t /*level*/) {}
    virtual void after_row() {}

private:
    struct Total {
        Component* component;
        QString scope;
        bool in_detail;
        int count = 0;
        double sum = 0;
        double minimum = 0;
        double maximum = 0;

        void add(double value);
        void show() const;
    };

    void collect_totals(Component& band, std::vector<Component>& components);
    void print_row();
    std::size_t first_changed_group(int row, int next_row) const;

    std::vector<Component>& bands_;
    sql::Dataset& rows_;
    BandRenderer renderer_;
    std::vector<Group> groups_;
    std::vector<Total> totals_;
    std::size_t open_groups_ = 0;
    bool alternate_ = false;
};

} // namespace zt::report
