#pragma once
// Short Chinese names of the 36 ball faces, after their pictures in the ball sheet, for a
// player who hears the board instead of seeing it.

// The name of face `face` (0..35); "未知" for any other value.
const char* BallFaceName(int face);
