// Placeholders of what the helpers of the dispatch are building; each moves its own out. Emptied before release.

#include "issuing/GGSTAVEN.h"

namespace zt {

// --- names and FTP
void TSTAVEN::componi_nome_file_email_pdf(const sql::Record&) {}
void TSTAVEN::invia_file_ftp() {}

} // namespace zt
