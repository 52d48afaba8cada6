#include "framework/controlli.h"

#include "platform/ui/style.h"

#include <QAction>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextCharFormat>

namespace zt {
namespace {

/// The empty date for an empty text; nothing when the text is no date.
std::optional<Date> leggi_data(QString testo) {
    static const QRegularExpression sole_cifre("^([0-9]{2})([0-9]{2})([0-9]{2}|[0-9]{4})?$");
    static const QRegularExpression solo_giorno("^[0-9]{1,2}$");
    testo = testo.trimmed();
    if (testo.isEmpty())
        return Date();
    if (solo_giorno.match(testo).hasMatch())
        return Date::parse(testo + '/' + QString::number(today().month()));
    if (const auto parti = sole_cifre.match(testo); parti.hasMatch())
        return Date::parse(parti.capturedTexts().mid(1).join('/'));
    return Date::parse(testo);
}

class Calendario : public QFrame {
public:
    Calendario(QWidget& campo, Date iniziale, std::function<void(Date)> scelta) : QFrame(&campo, Qt::Popup) {
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(StyledPanel);
        const auto scegli = [this, scelta = std::move(scelta)](Date giorno) {
            close();
            scelta(giorno);
        };
        auto* mese = new QCalendarWidget;
        mese->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // Dates are typed in the field. The calendar's own typing box would also lose memory when the calendar
        // closes while the box is still open (Qt 6.4).
        mese->setDateEditEnabled(false);
        mese->setSelectedDate(iniziale.qdate());
        for (const Qt::DayOfWeek festivo : {Qt::Saturday, Qt::Sunday}) {
            QTextCharFormat formato;
            formato.setForeground(ui::legible_on(palette().base().color(), Qt::red));
            mese->setWeekdayTextFormat(festivo, formato);
        }
        for (const auto& [nome, icona] :
             {std::pair{"qt_calendar_prevmonth", "chevron-left"}, {"qt_calendar_nextmonth", "chevron-right"}})
            if (auto* freccia = mese->findChild<QAbstractButton*>(nome))
                freccia->setIcon(ui::icon(icona, QPalette::HighlightedText));
        for (const auto segnale : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
            connect(mese, segnale, [scegli](QDate giorno) { scegli(Date(giorno)); });
        auto* oggi = new QPushButton("oggi");
        auto* annulla = new QPushButton("annulla");
        connect(oggi, &QPushButton::clicked, [scegli] { scegli(today()); });
        connect(annulla, &QPushButton::clicked, [scegli] { scegli({}); });

        auto* griglia = new QGridLayout(this);
        griglia->setContentsMargins(6, 6, 6, 6);
        griglia->addWidget(mese, 0, 0, 1, 2);
        griglia->addWidget(oggi, 1, 0);
        griglia->addWidget(annulla, 1, 1);
        mese->setFocus();
    }

    /// Under the field, or over it at the foot of the screen.
    void apri() {
        adjustSize();
        const QRect campo(parentWidget()->mapToGlobal(QPoint()), parentWidget()->size());
        const QRect schermo = screen()->availableGeometry();
        move(std::min(campo.left(), schermo.right() - width()),
             campo.bottom() + height() <= schermo.bottom() ? campo.bottom() + 1 : campo.top() - height());
        show();
    }
};

} // namespace

trzdatetimeedit_zt::trzdatetimeedit_zt(ui::Form& form, QString name, const Options& opzioni)
    : trzedit_zt(form, std::move(name)), formato(opzioni.format) {
    if (!opzioni.read_only) {
        auto& riga = static_cast<QLineEdit&>(widget());
        QObject::connect(riga.addAction(ui::icon("calendar3"), QLineEdit::TrailingPosition), &QAction::triggered,
                         [this] { dispatch([this] { apri_calendario(); }); });
    }
    applica(opzioni, 8);
}

Date trzdatetimeedit_zt::date() const {
    return text() == testo_mostrato ? data : leggi_data(text()).value_or(Date());
}

void trzdatetimeedit_zt::set_text(const QString& text) {
    set_value(leggi_data(text).value_or(Date()));
}

Variant trzdatetimeedit_zt::typed_value() const {
    if (text() != testo_mostrato && !leggi_data(text()))
        throw ui::InvalidInput("la data [" + text() + "] non è valida");
    return date();
}

void trzdatetimeedit_zt::show_value(const Variant& value) {
    data = value.date();
    testo_mostrato = formato.isEmpty() || data.empty() ? data.text() : value.date_time().text(formato);
    show_text(testo_mostrato);
}

bool trzdatetimeedit_zt::accepts(QString& text) const {
    static const QRegularExpression forma("^[0-9/.-]{0,10}$");
    return forma.match(text).hasMatch();
}

void trzdatetimeedit_zt::default_key(ui::Key& key) {
    if (key.take(Qt::Key_Down, ui::Alt))
        apri_calendario();
}

void trzdatetimeedit_zt::apri_calendario() {
    if (read_only())
        return;
    const auto scelta = [this](Date giorno) {
        dispatch([&] {
            type_text(giorno.text());
            store();
        });
    };
    (new Calendario(widget(), date().empty() ? today() : date(), scelta))->apri();
}

} // namespace zt
