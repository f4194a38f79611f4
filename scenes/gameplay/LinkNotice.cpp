/*
 * Builds a dialog that survives scene changes, then polls the device on each update and reopens
 * the dialog whenever a link comes back unopened.
 */
#include "scenes/gameplay/LinkNotice.h"

#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/ui/Navigable.h"
#include "scenes/gameplay/UiKit.h"

namespace scenes::ui {

void LinkNotice::Update() {
    const std::vector<std::string> links = engine::Device::TakeUnopenedLinks();
    if (links.empty() || !dialog || !address)
        return;
    // Only the newest link is shown: if two arrive together, the first is dropped, and a later one
    // replaces an address still on screen.
    address->text = links.back();
    dialog->SetActive(true);
}

engine::GameObject* BuildLinkNotice() {
    // Under the loading screens, over everything a scene shows.
    engine::GameObject* canvas = Canvas("LinkNoticeCanvas", 90);
    canvas->KeepAcrossSceneLoads();
    engine::GameObject* dialog = Dialog("LinkNotice", canvas, "OPEN THIS LINK", {760, 340});
    Label("Message", dialog, {kCentre, {0, 30}, {700, 40}}, "No browser could be opened. The address:", 26)
        ->color = {0.82f, 0.88f, 1, 1};
    engine::Text* address = Label("Address", dialog, {kCentre, {0, -24}, {700, 50}}, "", 26);
    address->bold = true;
    // The button holds a checked reference, so a press does nothing once the dialog is gone.
    engine::Ref<engine::GameObject> self = dialog;
    ButtonWidget("OkButton", dialog, {kBottom, {0, 26}, {200, 70}}, "OK", [self] {
        if (self)
            self->SetActive(false);
    });
    dialog->AddComponent<engine::Navigable>();
    // Sits on the canvas rather than the dialog, because OK deactivates the dialog and polling has
    // to outlast that.
    auto* notice = canvas->AddComponent<LinkNotice>();
    notice->dialog = dialog;
    notice->address = address;
    return canvas;
}

}  // namespace scenes::ui
