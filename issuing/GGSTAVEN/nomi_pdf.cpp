#include "forms/nomi_pdf.h"
#include "issuing/GGSTAVEN.h"

namespace zt {

void TSTAVEN::componi_nome_file_email_pdf(const sql::Record& documento) {
    const int progressivo = documento["progressivo"].integer();
    const auto assegnato = numeri_assegnati.find(progressivo);
    nome_file_email_pdf = nome_pdf_documento({.tipo_documento = tipo_documento,
                                              .progressivo = progressivo,
                                              .cli_codice = documento["cli_codice"].text(),
                                              .nom_descrizione = documento["nom_descrizione"].text(),
                                              .data_documento = documento["data_documento"].date(),
                                              .numero_documento = assegnato == numeri_assegnati.end()
                                                                      ? documento["numero_documento"].number()
                                                                      : assegnato->second,
                                              .serie_documento = documento["serie_documento"].text()});
    cfg_tipo_pdf = tipo_intestatario_pdf(tipo_documento);
    cfg_codice_pdf = documento["cli_codice"].text();
}

} // namespace zt
