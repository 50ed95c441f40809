#pragma once
// The siblings' images whose origins the earlier games' endings move to their centres: the left- and
// right-facing jump images of siblings 1 to 6 and 12 to 14 and the left- and right-facing images of
// siblings 7 to 11. The titles that follow an ending put them back where the sprite table has them.

// Notes the table's origins of those images (once per process; later calls do nothing).
void remember_sibling_origins();
// Puts every one of those images back on the origin the table gives it.
void restore_sibling_origins();
