#include "scenes/levels/ContentOnFirstShow.h"

#include <utility>

namespace scenes::levels {

void ContentOnFirstShow::OnEnable() {
    // Moved out first: what it builds may show the root again.
    if (std::function<void()> once = std::exchange(build_, nullptr))
        once();
}

void BuildOnFirstShow(engine::GameObject& root, std::function<void()> build) {
    root.AddComponent<ContentOnFirstShow>(std::move(build));
}

}  // namespace scenes::levels
