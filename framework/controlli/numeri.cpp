#include "framework/controlli.h"

#include "platform/base/number.h"

#include <QRegularExpression>

namespace zt {
namespace {

int decimali_del_formato(const QString& formato) {
    const QString parte_decimale = formato.section(';', 0, 0).section('.', 1);
    return static_cast<int>(parte_decimale.count('0') + parte_decimale.count('#'));
}

QString formato_abituale(int decimali) {
    return decimali > 0 ? ",0." + QString(decimali, '0') : "0";
}

} // namespace

trznumericedit_zt::trznumericedit_zt(ui::Form& form, QString name, const Options& opzioni)
    : trzedit_zt(form, std::move(name)), formato(opzioni.format),
      decimali(opzioni.decimals > 0 ? opzioni.decimals : decimali_del_formato(opzioni.format)) {
    set_alignment(Qt::AlignRight);
    mostra();
    applica(opzioni, decimali > 0 ? 12 : 8);
}

double trznumericedit_zt::number() const {
    if (text() == testo_mostrato)
        return numero;
    // While it is being typed a number may begin or end with its comma.
    QString digitato = text();
    if (digitato.contains(','))
        digitato.insert(digitato.startsWith('-') ? 1 : 0, '0').append('0');
    return parse_number(digitato).value_or(0);
}

int trznumericedit_zt::integer() const {
    return value().integer();
}

void trznumericedit_zt::set_text(const QString& text) {
    set_value(parse_number(text).value_or(0));
}

void trznumericedit_zt::set_decimals(int decimals) {
    decimali = decimals;
    if (!modified())
        mostra();
}

void trznumericedit_zt::set_format(const QString& format) {
    formato = format;
    if (!modified())
        mostra();
}

void trznumericedit_zt::show_value(const Variant& value) {
    numero = value.number();
    mostra();
}

void trznumericedit_zt::mostra() {
    const QString formattato = format_number(numero, formato.isEmpty() ? formato_abituale(decimali) : formato);
    testo_mostrato = in_digitazione && !formattato.isEmpty() ? number_text(numero) : formattato;
    show_text(testo_mostrato);
}

bool trznumericedit_zt::accepts(QString& text) const {
    static const QRegularExpression forma("^-?[0-9]{0,15}(,[0-9]*)?$");
    // Beside a comma, points are the thousands of a pasted number.
    if (text.contains(','))
        text.remove('.');
    else
        text.replace('.', ',');
    const qsizetype virgola = text.indexOf(',');
    if (!forma.match(text).hasMatch() || (virgola >= 0 && decimali == 0))
        return false;
    if (virgola >= 0)
        text.truncate(virgola + 1 + decimali);
    return true;
}

void trznumericedit_zt::entered() {
    in_digitazione = !read_only();
    if (!modified())
        mostra();
    trzedit_zt::entered();
}

void trznumericedit_zt::leaving() {
    in_digitazione = false;
    store();
    mostra();
    // The number is shown in its format: the plain edit's trimming of blanks has nothing to do.
    Edit::leaving(); // NOLINT(bugprone-parent-virtual-call)
}

} // namespace zt
