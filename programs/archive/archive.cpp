#include "programs/archive/archive.h"

// The linker names the two ends of a file that it takes in.
extern "C" const char zt_start[] asm("_binary_zt_zip_start"), zt_end[] asm("_binary_zt_zip_end");
extern "C" const char demo_start[] asm("_binary_demo_zip_start"), demo_end[] asm("_binary_demo_zip_end");

namespace zt {

QByteArray archivio_installazione() {
    return QByteArray::fromRawData(zt_start, zt_end - zt_start);
}

QByteArray archivio_demo() {
    return QByteArray::fromRawData(demo_start, demo_end - demo_start);
}

} // namespace zt
