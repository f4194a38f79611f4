/*
 * Gives the gameplay scene's objects one spelling each, as names from a root object down. Fixed
 * objects are compile-time string views; numbered ones are composed on demand by the functions at
 * the end. The compiler does not tie these texts to the objects, so renaming or moving an object
 * means changing its path here by hand. Paths are written out in full, so a change to a parent
 * such as GeneralUI has to be repeated in each path beneath it.
 */
#pragma once

#include <string>
#include <string_view>

// Paths of the gameplay scene's objects, for engine::HeadlessRuntime::FindPath and the automation
// driver: names from a scene root joined by "/".
namespace scenes::gameplay_scene::paths {

inline constexpr std::string_view GameManager = "GameManager";
inline constexpr std::string_view LevelLoader = "LevelLoader";
inline constexpr std::string_view StoreManager = "StoreManagerScript";
inline constexpr std::string_view OnFootCharacter = "ThirdPersonCharacter";
inline constexpr std::string_view OnFootCamera = "ThirdPersonCamera";
inline constexpr std::string_view ConfiguredVehicles = "ConfiguredVehicles";
inline constexpr std::string_view VehicleCamera = "VehicleCamera";
inline constexpr std::string_view Ramps = "Ramps";

inline constexpr std::string_view GeneralUI = "Canvas/GeneralUI";
inline constexpr std::string_view VehiclePopUp = "Canvas/GeneralUI/PopUpForLockUnlockDialogue";
inline constexpr std::string_view PopUpPlayButton = "Canvas/GeneralUI/PopUpForLockUnlockDialogue/PlayButton";
inline constexpr std::string_view PopUpBuyButton = "Canvas/GeneralUI/PopUpForLockUnlockDialogue/BuyButton";
inline constexpr std::string_view PopUpCloseButton =
    "Canvas/GeneralUI/PopUpForLockUnlockDialogue/CloseButton";
inline constexpr std::string_view BlueprintValuePanel =
    "Canvas/GeneralUI/PopUpForLockUnlockDialogue/Blueprint_value_selection";

inline constexpr std::string_view RevivePanel = "Canvas/GeneralUI/3rdRevivePanel";
inline constexpr std::string_view ReviveAcceptButton = "Canvas/GeneralUI/3rdRevivePanel/ReviveButton";
inline constexpr std::string_view ReviveDeclineButton = "Canvas/GeneralUI/3rdRevivePanel/DeclineButton";
inline constexpr std::string_view ReviveCount = "Canvas/GeneralUI/3rdRevivePanel/Count";

// RestartButton and HomeButton each occur under the fail, complete and pause dialogues, so the
// leaf name alone would not tell them apart.
inline constexpr std::string_view FailDialogue = "Canvas/GeneralUI/FailDialogue";
inline constexpr std::string_view FailRestartButton = "Canvas/GeneralUI/FailDialogue/RestartButton";
inline constexpr std::string_view FailHomeButton = "Canvas/GeneralUI/FailDialogue/HomeButton";

inline constexpr std::string_view CompleteDialogue = "Canvas/GeneralUI/CompleteDialogue";
inline constexpr std::string_view NextButton = "Canvas/GeneralUI/CompleteDialogue/NextButton";
inline constexpr std::string_view CompleteRestartButton = "Canvas/GeneralUI/CompleteDialogue/RestartButton";
inline constexpr std::string_view CompleteHomeButton = "Canvas/GeneralUI/CompleteDialogue/HomeButton";

inline constexpr std::string_view PauseDialogue = "Canvas/GeneralUI/PauseDialogue";
// Sits on the HUD, while the other pause buttons are inside PauseDialogue.
inline constexpr std::string_view PauseButton = "Canvas/HUD/PauseButton";
inline constexpr std::string_view ResumeButton = "Canvas/GeneralUI/PauseDialogue/ResumeButton";
inline constexpr std::string_view PauseRestartButton = "Canvas/GeneralUI/PauseDialogue/RestartButton";
inline constexpr std::string_view PauseHomeButton = "Canvas/GeneralUI/PauseDialogue/HomeButton";

// These hang straight from the Canvas, not from GeneralUI.
inline constexpr std::string_view ChestPanel = "Canvas/ChestPanel";
inline constexpr std::string_view CourseErrorDialogue = "Canvas/CourseErrorDialogue";
inline constexpr std::string_view CourseErrorMessage = "Canvas/CourseErrorDialogue/Message";
inline constexpr std::string_view CourseErrorHomeButton = "Canvas/CourseErrorDialogue/HomeButton";

inline constexpr std::string_view CoinLabel = "Canvas/HUD/Coins/CoinText";
inline constexpr std::string_view LevelLabel = "Canvas/HUD/LevelNumber/LevelText";
inline constexpr std::string_view SpeedLabel = "Canvas/HUD/Speed";
inline constexpr std::string_view TimerLabel = "Canvas/HUD/Timer/TimerText";
// A root object of its own, outside the Canvas.
inline constexpr std::string_view LoadingScreen = "LoadingScreen";

inline constexpr std::string_view Hud = "Canvas/HUD";
inline constexpr std::string_view CameraDragArea = "Canvas/HUD/VehicleControls/CameraDrag";
inline constexpr std::string_view IntroCutScene = "Cutscenes/IntroCutScene";
inline constexpr std::string_view IntroFlightCamera = "Cutscenes/IntroCutScene/IntroCamera/FlightCamera";
inline constexpr std::string_view Countdown = "Cutscenes/CS321/CountdownCanvas/Countdown";
inline constexpr std::string_view LookAtCamera = "LookAtCamera";

// Two digits, as the objects are named: 3 reads "03".
inline std::string Numbered(std::string_view stem, int number) {
    // The brackets keep + from binding before the conditional, and starting from a std::string
    // makes + join text. 3 gives "03", 12 gives "12" and 120 gives "120". Numbers should not be
    // negative: -1 would read "0-1".
    return std::string(stem) + (number < 10 ? "0" : "") + std::to_string(number);
}
// The area the character walks into to choose vehicle n.
inline std::string VehicleArea(int number) {
    // For 3 this is "SelectionArea/SelectionVehiclesObjects/VehicleArea_03". The result is a new
    // string, so it has to be kept alive for as long as a string_view looks at it.
    return Numbered("SelectionArea/SelectionVehiclesObjects/VehicleArea_", number);
}
// Drivable vehicle n.
inline std::string ConfiguredVehicle(int number) {
    // The stem repeats the text of the ConfiguredVehicles constant, so the two have to change
    // together; the same goes for Ramps and RampCourse.
    return Numbered("ConfiguredVehicles/Vehicle_", number);
}
// The course of ramp n; its child 0 is the start point.
inline std::string RampCourse(int number) {
    return Numbered("Ramps/Ramp_", number);
}
inline std::string RampStartPoint(int number) {
    // Ramp 7 gives "Ramps/Ramp_07/StartPoint". It builds on RampCourse, so a change to the
    // course's path carries over.
    return RampCourse(number) + "/StartPoint";
}

}  // namespace scenes::gameplay_scene::paths
