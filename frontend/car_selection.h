// The character store: browse four runners, buy them with cash, choose the one raced ("SelectedCar").
#pragma once

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/type_registry.h"
#include "engine/visuals.h"

namespace ps {

// One store item, filled in the scene.
struct Cars {
  ObjRef Car;                 // the runner's model in the store
  std::string CarProperties;  // the properties picture shown with it
  int CarPrice = 0;
  bool isPurchased = false;  // set on a purchase here; the owned state shown comes from the saved key
};

namespace detail {
template <>
struct FieldTraits<Cars> {
  static void load(Cars& m, const json::Value& v, SceneResolver& r);
  static std::string show(const Cars& m);
};
}  // namespace detail

class CarSelection : public Component {
 public:
  static constexpr std::string_view kTypeName = "CarSelection";
  static void reflect(TypeBuilder<CarSelection>& b);

  static constexpr int kLastItem = 3;  // the store is built for four items
  static constexpr int kStartingCash = 100;
  static constexpr float kDisplayYaw = 55.0f;
  static constexpr float kGlideRate = 5.0f;  // share of the remaining distance closed per second
  static constexpr double kNoticeSeconds = 2.0;

  ObjRef point1;  // parking position
  ObjRef point2;  // display position
  CompRef<Image> CarProperties;
  CompRef<TextLabel> CarPrice;
  ObjRef Lock;
  std::vector<Cars> Car;
  bool isCarMove = false;
  int SeclectedCarIndex = 0;
  CompRef<Button> buy;
  CompRef<Button> select;
  ObjRef leftbtn;
  ObjRef rightbtn;
  CompRef<TextLabel> TotalCash;
  ObjRef notEnoughCash;

  void on_enable() override;
  void on_start() override;
  void update() override;

  void leftButton();
  void RightButton();
  void PurchaseCar();
  void SelectedCar();
  void SelectCar(int index);
  void CarPurChaseCheck();
  void CarMove();

 private:
  void HideNoEnoughCash();
  void show_for_sale(const Cars& item, bool owned);
  void browse(int step, const char* log_prefix);
  void park(GameObject& model) const;
};

}  // namespace ps
