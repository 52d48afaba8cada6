#include "core/controlli.h"
#include "framework/GGCAMPPERS.h"
#include "framework/GGIMPALF.h"
#include "framework/GGINVMSG.h"
#include "framework/GGMAIL.h"
#include "framework/GGNAVIGA.h"
#include "framework/GGSTAMPAORDER.h"
#include "framework/GGVISRIF.h"
#include "framework/box_ricerca.h"
#include "tests/framework/program_fixture.h"

namespace zt::test {
namespace {

using ::testing::ElementsAre;
using Dialogs = ProgramTest;

TEST_F(Dialogs, ThePromptAnswersInTheKindAsked) {
    set_company("codice_nom_numerico", "si");
    const struct {
        richiesta_valore request;
        QString typed;
        Variant answer;
    } cases[] = {{{.v_width_campo = 3, .valore_passato = "x"}, "abcd", "abc"},
                 {{.valore_passato = "8", .input_visarc = true}, "00", "800"},
                 {{.cfgart = "nom"}, "12", "00000012"},
                 {{.tipo_campo = "numero", .decimali = 2, .formattare = true, .valore_passato = 7}, "1234,5", 1234.5},
                 {{.tipo_campo = "data"}, "311226", Date(2026, 12, 31)},
                 {{.tipo_campo = "combo", .valore_passato = "uno;due"}, "", "uno"}};
    for (const auto& [request, typed, answer] : cases) {
        user.expect_form<TIMPALF>([this, text = typed](TIMPALF&) { user.type(text).press("Enter"); });
        EXPECT_EQ(chiedi_valore(request), answer);
    }

    user.expect_form<TIMPALF>([&](TIMPALF&) { user.type("99/99").screenshot("impalf").click("v_annulla"); });
    EXPECT_FALSE(chiedi_valore({.v_form_caption = "Selezione",
                                .v_descrizione_caption = "data di consegna",
                                .tipo_campo = "data",
                                .help = "la data da cui cercare"}));
}

TEST_F(Dialogs, TheNoteEditorLosesNoChangeUnasked) {
    user.expect_form("TNOTE", [&] { user.press("Ctrl+End").type("!").press("Ctrl+Enter"); });
    EXPECT_EQ(edit_note("ciao", true), "ciao!");
    user.expect_form("TNOTE", [&] { user.type("x").expect_message("modificato", ui::Answer::no).press("Esc"); });
    EXPECT_EQ(edit_note("ciao", true), "ciao");
    user.expect_form("TNOTE", [&] { user.press("Esc"); });
    EXPECT_EQ(edit_note("a\rb", true), "a\rb");
}

TEST_F(Dialogs, AStoredSortOrderIsChosenOrLeft) {
    insert("arc.torder", "prg_codice, descrizione, testo",
           {{"STA", "per nome", "order by 2"}, {"STA", "per codice", "order by 1"}, {"ALTRO", "a", "no"}});
    const auto order = ui::create<TSTAMPAORDER>();
    order->programma_passato = "STA";
    user.expect_form<TSTAMPAORDER>([&](auto&) { user.press("Down Enter"); });
    order->ShowModal();
    EXPECT_EQ(order->testo_order_by, "order by 2");
    user.expect_form<TSTAMPAORDER>([&](auto&) { user.press("Esc"); });
    order->ShowModal();
    EXPECT_EQ(order->testo_order_by, "");
}

TEST_F(Dialogs, AMailIsConfirmedOnlyWithGoodAddresses) {
    add_name(ARC.arcdit, "C1");
    insert("nml", "nom_codice, descrizione, email", {{"C1", "Anna", ""}, {"C1", "Bruno", "bruno@c1.it"}});
    auto prepared = ui::create<TMAIL>();
    prepared->nom_codice = "C1";
    prepared->conoscenza = "non valido";
    prepared->indirizzo_pec = "PEC [c1@pec.it]";
    prepared->v_indirizzo.set_items({"VENDITE (NOMINATIVO) [vendite@c1.it]"});
    prepared->v_indirizzo.set_index(0);
    auto& mail = user.open(std::move(prepared));

    EXPECT_EQ(mail.indirizzo(), "vendite@c1.it");
    user.click("v_pec").screenshot("mail");
    EXPECT_EQ(mail.indirizzo(), "c1@pec.it");

    user.expect_message("[non valido]").click("v_conferma");
    EXPECT_EQ(user.focus(), "v_conoscenza");
    user.fill("v_conoscenza", "io@demo.it");
    user.expect_form<TVISRIF>([&](TVISRIF&) { user.screenshot("visrif").press("Enter"); }).press("F4 Ctrl+Enter");
    EXPECT_TRUE(mail.confermato && mail.pec);
    EXPECT_EQ(mail.conoscenza, "io@demo.it;bruno@c1.it");
}

TEST_F(Dialogs, AnInternalMessageCarriesItsDocumentAndIsRead) {
    add_user("ROSSI", {{"descrizione", "Mario"}});
    auto& form = user.open<TPROVA>();
    form.messaggio_interattivo_tipo_documento = "ordine [DEMO]";
    form.messaggio_interattivo_progressivo_documento = 12;
    user.expect_form<TINVMSG>([&](TINVMSG&) {
        user.expect_message("destinatario").click("v_conferma");
        user.fill("v_destinatario", "ROSSI  Mario").fill("v_testo", "è urgente").click("v_allega_riferimento");
        user.screenshot("invmsg").click("v_conferma");
    });
    user.click("tool_invio_messaggio").press("Esc");
    EXPECT_THAT(rows("select mittente, utn_codice_destinatario, descrizione, tipo_documento, progressivo_documento,"
                     " letto from arc.msg_utente"),
                ElementsAre("DEMO|ROSSI|è urgente|ordine [DEMO]|12|no"));
    EXPECT_EQ(form.messaggio_interattivo_progressivo_documento, 0);

    act_as("ROSSI");
    user.open<TINVMSG>();
    user.click("tab_ricevuti").screenshot("invmsg_ricevuti");
    EXPECT_EQ(user.text("v_testo_ricevuto"), "è urgente");
    aggiungi_risposta_messaggio(select("select * from arc.msg_utente"), "fatto", false);
    EXPECT_THAT(rows("select riga, mittente, utn_codice_destinatario, letto from arc.msg_risp_utente order by riga"),
                ElementsAre("1|DEMO|ROSSI|si", "2|ROSSI|DEMO|no"));
}

TEST_F(Dialogs, TheCallerFollowsTheNavigatorOnlyFromItsCodePanel) {
    insert("tma", "codice, descrizione, citta", {{"N1", "uno", "Forlì"}, {"N2", "due", "Forlì"}, {"N3", "", "Forlì"}});
    auto& form = user.open<TPROVA>();
    form.tabella.set_sql("select * from tma where codice = :codice");
    form.parte_attiva = "pannello_codice";

    auto navigator = ui::create<TNAVIGA>();
    navigator->form_chiamante = &form;
    navigator->tabella = &form.tabella;
    navigator->chiave = "codice";
    navigator->campi_navigatore = "descrizione,deposito";
    navigator->filtro_navigatore = "tma.citta";
    navigator->variabile_navigatore = "Forlì";
    navigator->filtro_base = "codice = 'N1' or codice = 'N2'";
    user.open(std::move(navigator));

    user.press("Down Down").screenshot("naviga");
    EXPECT_EQ(form.tabella["codice"], "N2");
    form.parte_attiva = "pannello_campi";
    user.press("Up");
    EXPECT_EQ(form.tabella["codice"], "N2");
}

TEST_F(Dialogs, CustomFieldsAreCheckedAndStoredInTheRecord) {
    as_administrator("alter table tum add x_peso decimal(9,2), add x_dal date, add x_deposito varchar(4)");
    auto fields = select("select 'TUM' tabella, nome nome_campo, nome descrizione, collegata tabella_collegata,"
                         " '' campo_codice_tabella_collegata, '' campo_descrizione_tabella_collegata,"
                         " collegata lookup_tabella_collegata, '' prg_codice_collegato from (select 'x_peso' nome,"
                         " '' collegata union select 'x_dal', '' union select 'x_deposito', 'TMA') campi");
    auto custom = ui::create<TCAMPPERS>();
    custom->form_chiamante = &user.open<TPROVA>();
    custom->query_campi_personalizzati = &fields;
    custom->codice_tabella = value("select id from tum where codice = 'KG'");
    user.open(std::move(custom));

    user.enter("1,25").enter("31/12/2026").expect_message("codice inesistente");
    expect_lookup("TMA", "DEP");
    user.enter("NO").screenshot("camppers").click("v_conferma");
    EXPECT_THAT(rows("select x_peso, x_dal, x_deposito from tum where codice = 'KG'"),
                ElementsAre("1,25|31/12/2026|DEP"));
}

// A clerk's account reads no password of `utn`, so a record of it is read without them.
TEST_F(Dialogs, CustomFieldsOfATableWithColumnRightsAreReadWithTheColumnsTheAccountMayRead) {
    as_administrator("alter table arc.utn add x_reparto varchar(20)");
    act_as("ROSSI");
    auto fields =
        select("select 'ARC.UTN' tabella, 'x_reparto' nome_campo, 'reparto' descrizione, '' tabella_collegata,"
               " '' campo_codice_tabella_collegata, '' campo_descrizione_tabella_collegata,"
               " '' lookup_tabella_collegata, '' prg_codice_collegato");
    auto custom = ui::create<TCAMPPERS>();
    custom->form_chiamante = &user.open<TPROVA>();
    custom->query_campi_personalizzati = &fields;
    custom->codice_tabella = ARC.utn["id"];
    user.open(std::move(custom));

    user.enter("magazzino").click("v_conferma");
    EXPECT_THAT(rows("select x_reparto from arc.utn where codice = 'ROSSI'"), ElementsAre("magazzino"));
}

TEST(SearchBox, WalksTheMatchesAcrossPagesAndWraps) {
    struct Form : TBASE {
        ui::Pages& pages = add<ui::Pages>("pages");
        ui::Page& first = add<ui::Page>("first", {.pages = pages});
        ui::Page& second = add<ui::Page>("second", {.pages = pages});
        trzedit_zt& price = add<trzedit_zt>("price", {.label = "Prezzo"});
        trzedit_zt& hidden = add<trzedit_zt>("hidden", {.label = "prezzo", .visible = false});
        trzedit_zt& list = add<trzedit_zt>("list", {.label = "listino", .hint = "listino prezzi"});
        trzedit_zt& sought = add<trzedit_zt>("sought", {.text = "PREZZ"});
        ui::Label& index = add<ui::Label>("index");
        ui::Label& hint = add<ui::Label>("hint");
        ui::Panel& panel = add<ui::Panel>("panel");
    };
    const auto form = ui::create<Form>();
    form->first.set_layout(ui::Column{form->price, form->hidden});
    form->second.set_layout(form->list);
    tbox_ricerca box;
    box.controlli = {&form->pages, &form->sought, &form->panel, &form->panel, &form->panel, &form->index, &form->hint};

    box.ricerca();
    EXPECT_EQ(box.risultato(), &form->price);
    box.arretra_risultato();
    EXPECT_EQ(form->index.caption() + " " + form->hint.caption(), "2 di 2 listino prezzi");
    EXPECT_EQ(form->pages.active_page(), &form->second);
    box.avanza_risultato();
    EXPECT_EQ(box.risultato(), &form->price);
    box.reset();
    EXPECT_EQ(form->index.caption(), "0 di 0");
}

} // namespace
} // namespace zt::test
