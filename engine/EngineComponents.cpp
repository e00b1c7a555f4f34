/*
 * Gives a component registry the text names of the engine's component types and of the members
 * that can be reached by name. Each add call names a type, and the field calls chained on it pair
 * a string with a pointer to member, so the compiler rejects a member that does not exist but
 * cannot check the strings. The registry belongs to the caller and is only written to here.
 * Animator::State, a record nested in a component, pairs its own names and members in the same
 * style.
 */
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Marker.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// State is not passed to add() below, so its names are given here. A new member stays unknown by
// name until it gets its own line.
void Animator::State::describeFields(RecordFields<State>& f) {
    f.field("parameter", &State::parameter)
        .field("scale", &State::scale)
        .field("offset", &State::offset)
        .field("seconds", &State::seconds);
}

// Must run on `r` before these types are looked up there by name. No chain uses the result of
// another, so their order carries no dependency within this function.
void registerEngineComponents(ComponentRegistry& r) {
    // The string and the member name are independent: "clip" is bound to clipName. Renaming a
    // member leaves the outside name as it was, while editing the string changes what data has to
    // say.
    r.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clipName)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch);
    r.add<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::mass)
        .field("isKinematic", &Rigidbody::isKinematic);
    r.add<BoxCollider>("BoxCollider")
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size)
        .field("isTrigger", &BoxCollider::isTrigger);
    r.add<PlaneCollider>("PlaneCollider").field("isTrigger", &PlaneCollider::isTrigger);
    // The collision shape is bound as its own vertices and triangles, while MeshRenderer below
    // binds a mesh field; nothing here links the two.
    r.add<MeshCollider>("MeshCollider")
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles)
        .field("isTrigger", &MeshCollider::isTrigger);
    r.add<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("size", &MeshRenderer::size)
        .field("offset", &MeshRenderer::offset)
        .field("material", &MeshRenderer::material);
    r.add<Marker>("Marker")
        .field("shape", &Marker::shape)
        .field("whileTagged", &Marker::whileTagged)
        .field("highlight", &Marker::highlight);
    r.add<Light>("Light")
        .field("kind", &Light::kind)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("color", &Light::color)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle);
    r.add<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearPlane", &Camera::nearPlane)
        .field("farPlane", &Camera::farPlane)
        .field("depth", &Camera::depth);
    r.add<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("expand", &Canvas::expand)
        .field("sortOrder", &Canvas::sortOrder);
    r.add<RectLayout>("RectLayout")
        .field("anchorMin", &RectLayout::anchorMin)
        .field("anchorMax", &RectLayout::anchorMax)
        .field("pivot", &RectLayout::pivot)
        .field("anchoredPosition", &RectLayout::anchoredPosition)
        .field("sizeDelta", &RectLayout::sizeDelta);
    r.add<Text>("Text")
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold);
    r.add<Image>("Image")
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("sprite", &Image::sprite)
        .field("raycastTarget", &Image::raycastTarget);
    // onClick is bound by the same field call as the plain values, as are the event members of
    // Slider, PointerEventTrigger and OneShotAnimation below.
    r.add<Button>("Button").field("onClick", &Button::onClick).field("interactable", &Button::interactable);
    r.add<Slider>("Slider")
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("onValueChanged", &Slider::onValueChanged);
    r.add<PointerEventTrigger>("PointerEventTrigger")
        .field("onPointerDown", &PointerEventTrigger::onPointerDown)
        .field("onPointerUp", &PointerEventTrigger::onPointerUp);
    r.add<Animator>("Animator").field("states", &Animator::states).field("entryState", &Animator::entryState);
    r.add<OneShotAnimation>("OneShotAnimation")
        .field("seconds", &OneShotAnimation::seconds)
        .field("kind", &OneShotAnimation::kind)
        .field("playOnEnable", &OneShotAnimation::playOnEnable)
        .field("onFinished", &OneShotAnimation::onFinished);
}

}  // namespace engine
