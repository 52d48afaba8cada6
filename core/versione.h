#pragma once

namespace zt {

/// The release that these programs belong to.
inline constexpr const char* release_corrente = "10.10.00";

} // namespace zt
