/*
 * Shows or hides one object's mesh in answer to two shared events. Awake looks up the renderer
 * once, OnEnable and OnDisable bound the time in which the events are heard, and the two handlers
 * do no more than flip the renderer's enabled flag.
 */
#include "game/level/EnvironmentElement.h"

#include "engine/assets/AssetCodecs.h"

void EnvironmentElement::Describe(engine::TypeBuilder<EnvironmentElement>& type) {
  type.RequiredField("_onDeactivateEnvironment", &EnvironmentElement::_onDeactivateEnvironment)
      .RequiredField("_onActivateEnvironment", &EnvironmentElement::_onActivateEnvironment);
}

void EnvironmentElement::Awake() { _meshRenderer = GetComponent<engine::MeshRenderer>(); }

void EnvironmentElement::OnEnable() {
  if (_onDeactivateEnvironment != nullptr) _onDeactivateEnvironment->Subscribe(this, &EnvironmentElement::Deactivate);
  if (_onActivateEnvironment != nullptr) _onActivateEnvironment->Subscribe(this, &EnvironmentElement::Activate);
}

void EnvironmentElement::OnDisable() {
  if (_onDeactivateEnvironment != nullptr) _onDeactivateEnvironment->Unsubscribe(this, &EnvironmentElement::Deactivate);
  if (_onActivateEnvironment != nullptr) _onActivateEnvironment->Unsubscribe(this, &EnvironmentElement::Activate);
}

void EnvironmentElement::Deactivate() {
  // An object without a mesh renderer leaves this reference empty, and both events then change
  // nothing.
  if (_meshRenderer) _meshRenderer->SetEnabled(false);
}

void EnvironmentElement::Activate() {
  if (_meshRenderer) _meshRenderer->SetEnabled(true);
}

IRONCOURSE_TYPE(EnvironmentElement, engine::Component);
