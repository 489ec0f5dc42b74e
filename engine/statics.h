// Class-wide fields live for the whole process; a fresh launch and each test put them back through here.
#pragma once

namespace ps {

// Each folder's type registration installs the resets of its class-wide fields; installing the same reset
// again keeps one.
void register_static_reset(void (*reset)());
void reset_class_wide_fields();

}  // namespace ps
