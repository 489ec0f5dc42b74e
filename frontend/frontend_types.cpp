#include "frontend/frontend_types.h"

#include "frontend/car_rotation.h"
#include "frontend/car_selection.h"
#include "frontend/menu_manager.h"

namespace ps {

void register_frontend_types(TypeRegistry& r) {
  r.add<MenuManager>();
  r.add<CarSelection>();
  r.add<CarRotation>();
}

}  // namespace ps
