#include "platform/ui/ui.h"
#include "tests/kit/user/user.h"

#include <QCoreApplication>
#include <QScreen>
#include <QScrollArea>

#include <gtest/gtest-spi.h>

namespace zt::ui {
namespace {

using test::User;

/// outer { a, inner { b } }, other { pages { one { c }, two { d } } }, ok; every enter and exit is logged.
class Nested : public Form {
public:
    Panel& outer = add<Panel>("outer");
    GroupBox& inner = add<GroupBox>("inner");
    Panel& other = add<Panel>("other");
    Pages& pages = add<Pages>("pages");
    Page& one = add<Page>("one", {.pages = pages, .caption = "one"});
    Page& two = add<Page>("two", {.pages = pages, .caption = "two"});
    Edit& a = add<Edit>("a");
    Edit& b = add<Edit>("b");
    Edit& c = add<Edit>("c");
    Edit& d = add<Edit>("d");
    Button& ok = add<Button>("ok", {.caption = "ok", .on_click = [this] { log << "click"; }});
    ToolButton& tool = add<ToolButton>("tool", {.icon = "search", .on_click = [this] { log << "tool"; }});

    QStringList log;
    std::function<void(Key&)> key_down = [](Key&) {};
    bool may_close = true;

    QString take_log() { return std::exchange(log, {}).join(' '); }

private:
    void FormCreate() override {
        inner.set_layout(b);
        outer.set_layout(Column{a, inner});
        one.set_layout(c);
        two.set_layout(d);
        other.set_layout(pages);
        set_layout(Column{tool, outer, other, ok});
        for (Control* control : components<Control>()) {
            control->on_enter.connect([this, control] { log << '+' + control->name(); });
            control->on_exit.connect([this, control] { log << '-' + control->name(); });
        }
    }
    void FormKeyDown(Key& key) override { key_down(key); }
    bool FormCloseQuery() override { return may_close; }
    void FormClose() override { log << "closed"; }
};
ZT_REGISTER_FORM(Nested);

enum class By { keyboard, mouse };

class FocusCycle : public testing::TestWithParam<By> {
protected:
    void SetUp() override {
        EXPECT_EQ(form.take_log(), "+outer +a");
        go_to(form.b);
        EXPECT_EQ(form.take_log(), "-a +inner +b");
    }
    void go_to(Control& next) { GetParam() == By::mouse ? user.click(next) : user.press("Enter"); }
    /// Where typed characters really land.
    QString typing_reaches() {
        user.type("#");
        for (Edit* edit : form.components<Edit>())
            if (edit->text().contains('#'))
                return edit->name();
        return {};
    }

    User user;
    Nested& form = user.open<Nested>();
};
INSTANTIATE_TEST_SUITE_P(FocusCycle, FocusCycle, testing::Values(By::keyboard, By::mouse));

TEST_P(FocusCycle, ExitsRunOutwardsThenEntersInwardsAndSeeTheTarget) {
    form.outer.on_exit.connect([&] { EXPECT_EQ(form.active_control(), &form.c); });
    go_to(form.c);
    EXPECT_EQ(form.take_log(), "-b -inner -outer +other +pages +one +c");
    EXPECT_EQ(typing_reaches(), "c");
}

TEST_P(FocusCycle, AbortInAFieldsExitKeepsItEntered) {
    form.b.on_exit.connect([] { throw Abort{}; });
    go_to(form.c);
    EXPECT_EQ(form.take_log(), "-b");
    EXPECT_EQ(typing_reaches(), "b");
}

TEST_P(FocusCycle, AnErrorInAPanelsExitIsReportedAndEntersAgainWhatWasLeft) {
    form.outer.on_exit.connect([] { throw Error("rifiutato"); });
    user.expect_error("rifiutato");
    go_to(form.c);
    EXPECT_EQ(form.take_log(), "-b -inner -outer +outer +inner +b");
    EXPECT_EQ(typing_reaches(), "b");
}

TEST_P(FocusCycle, AnExitHandlerRedirectsToAHiddenPageEvenIfItThenAborts) {
    form.inner.on_exit.connect([&] {
        form.d.set_focus();
        throw Abort{};
    });
    go_to(form.c);
    EXPECT_EQ(form.take_log(), "-b -inner -outer +other +pages +two +d");
    EXPECT_EQ(form.pages.active_page(), &form.two);
    EXPECT_EQ(typing_reaches(), "d");
}

TEST_P(FocusCycle, ADialogOpenedByAnExitHandlerRaisesNothingAndTheMoveGoesOn) {
    form.b.on_exit.connect([] { EXPECT_EQ(show_message({Severity::question, "proseguo?"}).answer, Answer::yes); });
    user.expect_message("proseguo?", Answer::yes);
    go_to(form.c);
    EXPECT_EQ(form.take_log(), "-b -inner -outer +other +pages +one +c");
    EXPECT_EQ(typing_reaches(), "c");
}

TEST_P(FocusCycle, ATargetDisabledOnTheWayIsPassedOver) {
    form.other.on_enter.connect([&] { form.c.set_enabled(false); });
    go_to(form.c);
    EXPECT_EQ(form.take_log(), "-b -inner -outer +other -other +ok");
}

class Forms : public testing::Test {
protected:
    void SetUp() override { form.log.clear(); }

    User user;
    Nested& form = user.open<Nested>();
};

TEST_F(Forms, AButtonClicksOnlyAfterTheExitsAndAToolButtonWithoutThem) {
    bool refuse = true;
    form.a.on_exit.connect([&] {
        show_message({.text = "controllo"});
        if (refuse)
            throw Abort{};
    });
    user.click(form.tool).expect_message("controllo").click(form.ok);
    EXPECT_EQ(form.take_log(), "tool -a");
    refuse = false;
    user.expect_message("controllo").click(form.ok).press("Enter Space");
    EXPECT_EQ(form.take_log(), "-a -outer +ok click click click");
}

TEST_F(Forms, TabFollowsTheLayoutAndSkipsWhatCannotStop) {
    form.b.set_tab_stop(false);
    QStringList stops;
    for (const char* key : {"Tab", "Tab", "Tab", "Shift+Tab", "Shift+Tab", "Ctrl+Tab"})
        stops << user.press(key).focus();
    EXPECT_EQ(stops.join(' '), "c ok a ok c d");

    form.d.on_exit.connect([] { throw Abort{}; });
    user.click(form.one);
    EXPECT_EQ(form.pages.active_page(), &form.two);
}

TEST_F(Forms, DisablingTheFocusedPanelRaisesNothingUntilTheNextMove) {
    form.outer.set_enabled(false);
    user.type("x");
    EXPECT_EQ(form.take_log() + form.a.text() + form.c.text(), "");
    user.press("Tab");
    EXPECT_EQ(form.take_log(), "-a -outer +other +pages +one +c");
}

TEST_F(Forms, HandlersThatBounceTheFocusForEverAreStopped) {
    form.b.on_enter.connect([&] { form.c.set_focus(); });
    form.c.on_enter.connect([&] { form.b.set_focus(); });
    user.expect_error("senza fine").press("Enter");
}

TEST_F(Forms, TheFormSeesAKeyFirstAndEnterMovesOnOnlyIfNobodyDid) {
    form.a.on_key_down.connect([&](Key&) { form.log << "a:key"; });
    form.a.on_key_press.connect([](QChar& character) { character = character == '?' ? QChar() : character.toUpper(); });
    form.key_down = [&](Key& key) {
        key.take(Qt::Key_X);
        if (key.is(Qt::Key_Return))
            form.b.set_focus();
    };
    user.type("x?y").press("Enter");
    EXPECT_EQ(form.a.text(), "Y");
    EXPECT_EQ(form.take_log(), "a:key a:key -a +inner +b");
}

TEST_F(Forms, CloseOnlyAsksAndTheHandlerGoesOn) {
    form.tool.on_click.connect([&] {
        form.Close();
        form.log << "after";
    });
    form.may_close = false;
    user.close_window().click(form.tool);
    form.may_close = true;
    user.click(form.tool);
    EXPECT_EQ(form.take_log(), "tool after tool after closed");
    EXPECT_FALSE(form.is_open());
}

TEST_F(Forms, AFormOpensItsOwnClassByNameAndTheClosedOneStaysReadable) {
    EXPECT_FALSE(create_form("missing"));
    form.tool.on_click.connect([&] {
        const auto second = create_form_as<Nested>("NESTED");
        second->ShowModal();
        form.a.set_text(second->a.text());
    });
    user.expect_form("Nested", [&] { user.enter("dentro").close_window(); }).click(form.tool);
    EXPECT_EQ(user.text("a"), "dentro");
    EXPECT_EQ(form.take_log(), "tool");
}

TEST(FormRegistry, RefusesASecondClassOfTheSameName) {
    const FormFactory other = []() -> std::unique_ptr<Form> { return std::make_unique<Nested>(); };
    EXPECT_DEATH(register_form("nested", other), "two forms are registered as nested");
}

TEST_F(Forms, AModalFormRunsItsOwnLoopUntilATimerClosesIt) {
    const ModalDriver driver = set_modal_driver({});
    const auto modal = create<Nested>();
    modal->add<Timer>("timer", {.interval = std::chrono::milliseconds(1), .on_timer = [&] { modal->Close(); }}).start();
    modal->ShowModal();
    set_modal_driver(driver);
    EXPECT_EQ(modal->take_log(), "+outer +a closed");
    EXPECT_EQ(active_form(), &form);
}

TEST_F(Forms, ADetachedFormIsDestroyedAfterItClosesEvenFromItsOwnMenu) {
    auto detached = create<Nested>();
    auto& menu = detached->add<Menu>("menu");
    menu.add_submenu("altro").add_item("chiudi", [&menu] {
        menu.clear();
        menu.form().Close();
    });
    detached->a.set_popup_menu(&menu);
    const QPointer<QWidget> window = &detached->window();
    show_detached(std::move(detached));
    user.right_click(user.control("a")).choose("chiudi");
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(&user.form(), &form);
}

TEST_F(Forms, AWindowWhosePageGrewBeforeItWasShownOpensWhollyOnTheScreenAndCentred) {
    auto detached = create<Nested>();
    Nested& shown = *detached;
    QWidget& window = shown.window();
    // Measured once small, as a form is when its controls are laid out before the program fills them in.
    (void)static_cast<QScrollArea&>(window).widget()->minimumSizeHint();
    const QRect available = window.screen()->availableGeometry();
    detached->c.widget().setMinimumSize(available.size() * 3 / 4);
    show_detached(std::move(detached));
    EXPECT_GE(window.width(), available.width() * 3 / 4);
    QCoreApplication::processEvents();
    const QRect frame = window.frameGeometry();
    SCOPED_TRACE(
        QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height()).toStdString());
    EXPECT_TRUE(available.contains(frame));
    EXPECT_LE((frame.center() - available.center()).manhattanLength(), 48);
    shown.Close();
}

TEST_F(Forms, AWindowIsWideEnoughForItsWholeTitleAsFarAsTheScreenGoes) {
    auto detached = create<Nested>();
    Nested& shown = *detached;
    QWidget& window = shown.window();
    QFont bold = window.font();
    bold.setBold(true);
    const auto width_of = [&](const QString& title) { return QFontMetrics(bold).horizontalAdvance(title); };
    const QString title = "(10.10.00) IMPDOCVEN [DEMO/2026] : Importazione documenti";
    shown.set_caption(title);
    show_detached(std::move(detached));
    EXPECT_GT(window.width(), width_of(title));

    // A title that grows later widens the window, and one longer than the screen stops at its edge.
    const QString longer = title + " di vendita da file";
    shown.set_caption(longer);
    EXPECT_GT(window.width(), width_of(longer));
    shown.set_caption(longer.repeated(10));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
    shown.Close();
}

TEST_F(Forms, AMessageGivesItsChoiceAndEscAnswersNo) {
    user.expect_message("quale", Answer::ok, 2);
    EXPECT_EQ(show_message({.text = "quale", .choices = {"a", "b", "c"}}).choice, 2);
    user.expect_form<MessageForm>([&](MessageForm&) { user.screenshot("message").press("Esc"); });
    const Reply reply = show_message({Severity::question, "il documento è senza righe\r\rlo si vuole cancellare?"});
    EXPECT_EQ(reply.answer, Answer::no);
    EXPECT_TRUE(reply.dismissed);
}

TEST_F(Forms, ListsAndGroupedToolButtonsRaiseEventsForTheUserOnly) {
    const auto note = [&](const char* event) { return [&, event] { form.log << event; }; };
    auto& list =
        form.add<ListBox>("list", {.items = {"b", "c"}, .sorted = true, .checkable = true, .on_change = note("list")});
    auto& first = form.add<ToolButton>("first", {.caption = "video", .group = 1, .down = true});
    auto& second = form.add<ToolButton>("second", {.caption = "stampa", .group = 1, .on_click = note("second")});
    auto& status = form.add<StatusBar>("status", {.panels = {20, 0}});
    auto& progress = form.add<ProgressBar>("progress");
    status.place(0, progress);
    form.content().append(Column{Row{list, Column{first, second}}, status});
    progress.set_position(40);
    list.add_item("a");
    list.set_index(1);
    list.set_focus();
    form.log.clear();

    user.press("Space").click(second).click(second).screenshot("list");
    EXPECT_EQ(form.take_log(), "list second second");
    EXPECT_TRUE(list.text() == "b" && list.checked(1));
    EXPECT_TRUE(second.down() && !first.down());
}

TEST_F(Forms, TheScriptedUserFailsOnWhatItDoesNotExpect) {
    EXPECT_NONFATAL_FAILURE(guarded([] { show_message({.text = "sorpresa"}); }), "sorpresa");
    EXPECT_NONFATAL_FAILURE(QInputDialog().exec(), "unexpected: the dialog");
    EXPECT_NONFATAL_FAILURE(User().expect_message("mai"), "never opened");
}

} // namespace
} // namespace zt::ui
