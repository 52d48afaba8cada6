#include "tests/kit/user/random_user.h"

#include "platform/base/scoped.h"
#include "platform/sql/dataset.h"
#include "tests/kit/user/expectations.h"
#include "tests/kit/user/hands.h"

#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

#include <random>

namespace zt::test {
namespace {

const QStringList usual_keys =
    QString("Enter Enter Enter Enter Tab Tab Shift+Tab Esc Up Down Left Right Home End PgUp PgDown Backspace Del Space "
            "Ctrl+Tab")
        .split(' ');
const QStringList usual_texts = {"0",     "1", "12", "2,5", "-3",  "999999999", "0101",
                                 "31/02", "a", "à€", "l'x", "%\\", " "};

class Walk {
public:
    Walk(User& user, const RandomSession& session) : user_(user), session_(session), random_(session.seed) {}

    void run() {
        user_.allow_forms([this](ui::Form& form) { visit(form); });
        user_.allow_errors([this](const std::exception& error) { judge(error); });
        const auto withdraw = qScopeGuard([this] { user_.allow_forms({}).allow_errors({}); });
        for (int step = 0; step < session_.steps && !testing::Test::HasFailure(); ++step) {
            if (!ui::active_form() && session_.reopen)
                session_.reopen();
            if (!ui::active_form())
                break;
            act(*ui::active_form());
            if (session_.invariant)
                session_.invariant();
        }
        hands::close_popups();
        if (testing::Test::HasFailure())
            ADD_FAILURE() << "seed " << session_.seed << ", last steps:\n" << qPrintable(trail_.join('\n'));
    }

private:
    int below(qsizetype limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }
    template <class List>
    auto pick(const List& list) {
        return list[below(std::ssize(list))];
    }
    QString pick(const QStringList& own, const QStringList& usual) {
        return pick(!own.isEmpty() && below(2) == 0 ? own : usual);
    }

    void note(const QString& step) {
        constexpr int remembered = 40;
        trail_ << QString(2 * depth_ + 2, ' ') + step;
        if (trail_.size() > remembered)
            trail_.removeFirst();
    }

    void judge(const std::exception& error) {
        note(QString("error: ") + error.what());
        if (!dynamic_cast<const ui::InvalidInput*>(&error) && !(session_.tolerates && session_.tolerates(error)))
            ADD_FAILURE() << "unexpected exception: " << error.what();
    }

    /// A few steps in a modal form, fewer the deeper it is, and then out of it by any means.
    void visit(ui::Form& form) {
        const ScopedValue deeper(depth_, depth_ + 1);
        if (auto* box = dynamic_cast<ui::MessageForm*>(&form)) {
            note("message: " + box->message().text.simplified());
            return Expectations::answer(*box, pick(box->message().buttons));
        }
        note("opened " + form.class_name());
        for (int steps = depth_ > 3 ? 0 : below(12); steps > 0 && form.is_open(); --steps)
            act(form);
        hands::close_popups();
        for (int attempt = 0; attempt < 3 && form.is_open() && depth_ <= 5; ++attempt)
            hands::press(form, Qt::Key_Escape);
        ui::force_close(form);
    }

    void act(ui::Form& form) {
        const ui::Control* focused = form.active_control();
        const QString place = focused ? " in " + focused->name() : QString();
        const int choice = focused && session_.avoid.contains(focused->name()) ? 99 : below(100);
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            use_menu(*menu);
        } else if (choice < 50) {
            const QString key = pick(session_.keys, usual_keys);
            note("press " + key + place);
            hands::press(form, hands::parse_key(key));
        } else if (choice < 78) {
            const QString text = pick(session_.texts, usual_texts);
            note("type \"" + text + '"' + place);
            const QPointer<QWidget> window = &form.window();
            for (const QChar character : text)
                if (window && form.is_open())
                    hands::type(form, character);
        } else {
            hands::close_popups();
            click_somewhere(form);
        }
    }

    /// Only the application's own menus: Qt's editing menu would bring the clipboard in.
    void use_menu(QMenu& menu) {
        QAction* item = menu.parentWidget() && menu.parentWidget()->isWindow() ? pick(menu.actions()) : nullptr;
        hands::close_popups();
        if (item && item->isVisible() && item->isEnabled() && !session_.avoid.contains(item->text())) {
            note("choose " + item->text());
            item->trigger();
        }
    }

    void click_somewhere(ui::Form& form) {
        std::vector<ui::Control*> targets = form.components<ui::Control>();
        std::erase_if(targets, [this](ui::Control* control) {
            const bool passive = dynamic_cast<ui::Label*>(control) ||
                                 (dynamic_cast<ui::Container*>(control) && !dynamic_cast<ui::Page*>(control));
            return passive || !hands::within_reach(*control) || session_.avoid.contains(control->name());
        });
        if (targets.empty())
            return;
        ui::Control& target = *pick(targets);
        const QPoint point = aim_at(target);
        const int kind = below(10);
        note((kind == 0 ? "double-click " : kind == 1 ? "right-click " : "click ") + target.name());
        if (kind == 0)
            hands::double_click(form, point);
        else if (kind == 1)
            hands::right_click(form, point);
        else
            hands::click(form, point);
    }

    QPoint aim_at(ui::Control& target) {
        auto* grid = dynamic_cast<ui::DataGrid*>(&target);
        const int column = grid && grid->column_count() > 0 ? below(grid->column_count()) : -1;
        if (column < 0 || !grid->column(column).visible)
            return hands::aim_at(target);
        const int rows = grid->dataset() ? grid->dataset()->record_count() : 0;
        return rows == 0 || below(5) == 0 ? hands::aim_at_title(*grid, column)
                                          : hands::aim_at_cell(*grid, below(rows), column);
    }

    User& user_;
    const RandomSession& session_;
    std::mt19937 random_;
    QStringList trail_;
    int depth_ = 0;
};

} // namespace

void act_at_random(User& user, const RandomSession& session) {
    Walk(user, session).run();
}

} // namespace zt::test
