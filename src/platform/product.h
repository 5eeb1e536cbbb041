#pragma once

namespace tessavilan {

inline constexpr char kProductName[] = "Tessavilan";

// Where the registry keeps the instrument's configuration, under HKEY_LOCAL_MACHINE.
inline constexpr char kProductKey[] = "Software\\ZIVRON\\Tessavilan VST";

}  // namespace tessavilan
