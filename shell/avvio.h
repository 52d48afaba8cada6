#pragma once

#include "platform/ui/form.h"

#include <QStringList>

namespace zt {

/// The start of ZT: the configuration, the login, the user's style, company and year. Gives the main menu, ready to
/// show, or null when the user gave up.
///
/// Of the command-line tags, `utente` is proposed at the login, which always asks for the password; `ditta` and
/// `esercizio` are proposed, or together taken without asking; `programma` opens once the menu is there.
ui::FormPtr<> avvia_zt(const QStringList& argomenti);

} // namespace zt
