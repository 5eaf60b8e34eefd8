#pragma once

// How long the rig's place (CameraMovement) and the camera's turn (CameraRotation) take between
// the views of a level: the two share them so that place and view arrive together.
namespace Brenvik::ViewTimings {

// The gameplay-start dip: how long the home view holds, then each half of the move.
constexpr float kDipDelay = 0.8f;
constexpr float kDipHalf = 0.3f;
// Into the stop view and the drive view.
constexpr float kPhaseMove = 0.6f;
// Into the finish view.
constexpr float kFinishMove = 0.5f;

}  // namespace Brenvik::ViewTimings
