#include "install/upgrade/struttura.h"

#include "install/upgrade/ZZRELEASE.h"

#include <gmock/gmock.h>

namespace zt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

Passi parse(const QString& text) {
    const Struttura struttura(
        {{"shared.txt", "family righe = {o,p}vr\nlist origine\n    add origine d_intero"}, {"steps.txt", text}});
    return struttura.passi("steps.txt");
}

TEST(StructureFiles, ExpandFamiliesListsAndNumberedNamesInRunningOrder) {
    QStringList added;
    for (const Passo& passo : parse("# comment\n"
                                    "alter $righe\n"
                                    "    add saldo_{09..10}\n"
                                    "        nota d_stringa_20 \"a  # b\"\n"
                                    "    use origine\n"
                                    "alter cpv\n"
                                    "    add conto d_stringa_08 null\n")) {
        const auto& [tabella, campo] = std::get<passo::AggiungiCampo>(passo);
        added += tabella + '.' + campo.nome + '=' + campo.valore_default;
    }
    EXPECT_THAT(added, ElementsAre("ovr.saldo_09=a  # b", "ovr.saldo_10=a  # b", "ovr.nota=a  # b",
                                   "ovr.origine=", "pvr.saldo_09=a  # b", "pvr.saldo_10=a  # b", "pvr.nota=a  # b",
                                   "pvr.origine=", "cpv.conto= "));
}

TEST(StructureFiles, NameTheLineOfAMistake) {
    for (const char* line :
         {"    add peso", "    add peso, volume d_numerico", "    add nota d_memo \"open", "    default peso",
          "    index peso", "    use nowhere", "    rename a b", "alter $nobody", "change art", "list origine"})
        EXPECT_THAT([&] { parse(QString("alter art\n") + line); }, ThrowsMessage<Error>(HasSubstr("steps.txt:2")))
            << line;
}

TEST(Domains, GiveTypeCharacterSetAndDefault) {
    const QString utf8 = " character set utf8 collate utf8_bin";
    const std::vector<std::pair<Campo, QString>> cases{
        {{"a", "D_STRINGA_40"}, "varchar(40)" + utf8 + " default ''"},
        {{"a", "d_stringa_04"}, "varchar(4) default ''"},
        {{"a", "d_boleano", "no", true}, "varchar(2)" + utf8 + " not null default 'no'"},
        {{"a", "d_stringa_08", " "}, "varchar(8)" + utf8},
        {{"a", "d_numerico", "0"}, "decimal(18,6) default 0"},
        {{"a", "d_numerico_8", "0"}, "decimal(18,8) default '0'"},
        {{"a", "d_data"}, "date"},
    };
    for (const auto& [campo, expected] : cases)
        EXPECT_EQ(definizione_campo(campo, Caratteri::utf8), "`a` " + expected);
    EXPECT_EQ(tipo_dominio("d_stringa_40", "", Caratteri::del_database), "varchar(40) default ''");
}

} // namespace
} // namespace zt
