#pragma once

#include "install/upgrade/passo.h"

#include <map>

namespace zt {

/// The structure files, read into steps. docs/structure.md gives the notation.
/// A line that breaks it raises zt::Error with the file and the line number.
class Struttura {
public:
    /// The files of install/structure, which are compiled into the program.
    static const Struttura& incorporata();

    /// `testi`: the text of each file, by its path.
    explicit Struttura(const std::map<QString, QString>& testi);

    /// The paths of the files directly inside a folder, in name order.
    QStringList file(const QString& cartella) const;

    /// The steps of a file, with names, families and lists expanded.
    Passi passi(const QString& percorso) const;

    /// The columns that a list adds, in order.
    std::vector<Campo> campi(const QString& lista) const;

    /// A line with its continuations, and where it starts.
    struct Riga {
        QString testo;
        QString posizione;
    };
    struct Blocco {
        Riga testata;
        std::vector<Riga> righe;
    };

private:
    void dichiara(const QString& percorso, Blocco blocco);
    QStringList espandi_nomi(const QStringList& parole, const Riga& riga) const;
    void espandi_blocco(const Blocco& blocco, Passi& passi) const;
    void espandi_riga(const QString& tabella, const Riga& riga, Passi& passi) const;
    void espandi_lista(const QString& tabella, const QString& lista, const Riga& riga, Passi& passi) const;

    std::map<QString, std::vector<Blocco>> blocchi_;
    std::map<QString, std::vector<Riga>> liste_;
    std::map<QString, QStringList> famiglie_;
};

} // namespace zt
