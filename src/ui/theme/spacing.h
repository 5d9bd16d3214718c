#pragma once

namespace mirelo::ui::metrics {

// The spacing scale of layouts, smallest first: gaps and margins take their values from here.
inline constexpr int spaceHairline = 1;
inline constexpr int space2xs = 2;
inline constexpr int spaceXs = 4;
inline constexpr int spaceSm = 6;
inline constexpr int spaceMd = 8;
inline constexpr int spaceMdLg = 10;
inline constexpr int spaceLg = 12;
inline constexpr int spaceLgXl = 14;
inline constexpr int spaceXl = 16;
inline constexpr int space2xl = 20;
inline constexpr int space3xl = 24;

}  // namespace mirelo::ui::metrics
