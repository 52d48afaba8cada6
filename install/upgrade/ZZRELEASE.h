#pragma once

// The release upgrade's own library: its connections, the column domains and the schema routines.

#include "install/upgrade/ZZRELEASE/connessioni.h"
#include "install/upgrade/ZZRELEASE/domini.h"
#include "install/upgrade/ZZRELEASE/schema.h"
