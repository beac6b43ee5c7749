/*
 * Builds a detached GameObject tree from JSON by recursive descent. One reader carries the
 * caller's error string through the whole tree: it creates an object, sets its transform, runs a
 * section reader for each known section present, then recurses into the children. Small typed
 * helpers fetch single keys, leave the component's default in place when a key is absent, and
 * record a reason when its value is wrong. A failure at one level makes the levels above it return
 * null too, so the caller gets a complete tree or nothing.
 */
#include "engine/PrefabReader.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Clickable.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/HealthBar.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/ParticleEmitter.h"
#include "engine/Props.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

namespace ok {
namespace {

using nlohmann::json;

constexpr int kMaxDepth = 32;  // nesting of children; deeper content is surely a mistake
// Applies to numbers read through Number and Vector. Staying within 1e7 keeps Int's conversion
// inside the range of int, and whole numbers of that size are still exact in a float, which holds
// them up to 16777216.
constexpr double kMaxMagnitude = 1e7;

class Reader {
public:
    explicit Reader(std::string& error) : error_(error) {}

    // Returns false so that a reader can write "return Fail(...)". Only the first message is kept,
    // so a later failure cannot hide the original cause.
    bool Fail(const std::string& where, const std::string& what) {
        if (error_.empty()) error_ = "\"" + where + "\" " + what;
        return false;
    }

    // An explicit JSON null counts as a missing key, so both leave the default standing. The
    // returned pointer refers into the document and must not outlive it.
    static const json* Key(const json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() || it->is_null() ? nullptr : &*it;
    }

    // True means "nothing wrong", not "found": a missing key leaves out as the caller set it. The
    // where prefix and the key are joined for the message, so "sprite." and "order" report as
    // "sprite.order".
    bool Number(const json& obj, const char* key, const std::string& where, float& out) {
        const json* v = Key(obj, key);
        if (v == nullptr) return true;
        if (!v->is_number()) return Fail(where + key, "must be a number");
        const double d = v->get<double>();
        // Checked as a double, before narrowing, so that an oversized value is rejected instead of
        // ending up in a float.
        if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) return Fail(where + key, "is out of range");
        out = static_cast<float>(d);
        return true;
    }

    bool Int(const json& obj, const char* key, const std::string& where, int& out) {
        // Starting from the current value lets a missing key round back to the default already in
        // out.
        float f = static_cast<float>(out);
        if (!Number(obj, key, where, f)) return false;
        // Fractions are accepted and rounded half away from zero: 2.5 gives 3 and -2.5 gives -3.
        out = static_cast<int>(std::lround(f));
        return true;
    }

    bool Bool(const json& obj, const char* key, const std::string& where, bool& out) {
        const json* v = Key(obj, key);
        if (v == nullptr) return true;
        if (!v->is_boolean()) return Fail(where + key, "must be true or false");
        out = v->get<bool>();
        return true;
    }

    bool String(const json& obj, const char* key, const std::string& where, std::string& out) {
        const json* v = Key(obj, key);
        if (v == nullptr) return true;
        if (!v->is_string()) return Fail(where + key, "must be a string");
        out = v->get<std::string>();
        return true;
    }

    // [x, y] or, when allowZ, [x, y, z]; missing z keeps out.z.
    bool Vector(const json& obj, const char* key, const std::string& where, float* out, bool allowZ) {
        const json* v = Key(obj, key);
        if (v == nullptr) return true;
        const std::size_t maxSize = allowZ ? 3 : 2;
        if (!v->is_array() || v->size() < 2 || v->size() > maxSize) {
            return Fail(where + key, allowZ ? "must be [x, y] or [x, y, z]" : "must be [x, y]");
        }
        // Elements are stored as they pass, so a bad second element leaves the first one already
        // overwritten. Callers must discard the array when this returns false.
        for (std::size_t i = 0; i < v->size(); ++i) {
            const json& n = (*v)[i];
            if (!n.is_number()) return Fail(where + key, "must hold numbers");
            const double d = n.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) return Fail(where + key, "is out of range");
            out[i] = static_cast<float>(d);
        }
        return true;
    }

    bool Vec2Of(const json& obj, const char* key, const std::string& where, Vec2& out) {
        // The local copy means out changes only when both elements are good.
        float xy[2] = {out.x, out.y};
        if (!Vector(obj, key, where, xy, false)) return false;
        out = {xy[0], xy[1]};
        return true;
    }

    bool ColorOf(const json& obj, const char* key, const std::string& where, Color& out) {
        const json* v = Key(obj, key);
        if (v == nullptr) return true;
        // A value that is not a string takes the same path as a badly written colour, so both get
        // the one message below.
        std::optional<Color> c = v->is_string() ? PrefabReader::ParseColor(v->get<std::string>()) : std::nullopt;
        if (!c) return Fail(where + key, "must be \"#rrggbb\" or \"#rrggbbaa\"");
        out = *c;
        return true;
    }

    // Separates "absent" from "wrong": an absent section returns true with out null, so callers
    // must check the result first and then the pointer.
    bool Section(const json& obj, const char* key, const json*& out) {
        out = Key(obj, key);
        if (out != nullptr && !out->is_object()) return Fail(key, "must be an object");
        return true;
    }

    std::unique_ptr<GameObject> Prefab(const json& j, int depth);

private:
    bool ReadSprite(const json& s, GameObject& go);
    bool ReadCollider(const json& s, GameObject& go);
    bool ReadAnimator(const json& s, GameObject& go);
    bool ReadHealthBar(const json& s, GameObject& go);
    bool ReadText(const json& s, GameObject& go);
    bool ReadParticles(const json& s, GameObject& go);
    bool ReadMaterial(const json& s, GameObject& go);
    bool ReadProps(const json& s, GameObject& go);
    bool ReadRect(const json& s, GameObject& go);
    bool ReadImage(const json& s, GameObject& go);
    bool ReadButton(const json& s, GameObject& go);

    // The caller's string, held by reference, so it must outlive the reader. Prefab also writes to
    // it directly to add the path of parents.
    std::string& error_;
};

// The component is added first and filled in place, so keys left out keep its own defaults. The &&
// chain stops at the first bad key; the half-filled component then goes away with its object,
// because Prefab returns null. The other section readers that fill a component directly rely on
// the same thing.
bool Reader::ReadSprite(const json& s, GameObject& go) {
    Sprite& sprite = go.AddComponent<Sprite>();
    return String(s, "id", "sprite.", sprite.id) && ColorOf(s, "color", "sprite.", sprite.color) &&
           Int(s, "order", "sprite.", sprite.order) && Vec2Of(s, "size", "sprite.", sprite.size) &&
           Bool(s, "flip_x", "sprite.", sprite.flipX) && Bool(s, "flip_y", "sprite.", sprite.flipY);
}

bool Reader::ReadCollider(const json& s, GameObject& go) {
    Collider2D& c = go.AddComponent<Collider2D>();
    // A collider without a shape key is a circle. The comparison is case-sensitive, so "Circle" is
    // rejected.
    std::string shape = "circle";
    if (!String(s, "shape", "collider.", shape)) return false;
    if (shape == "circle") {
        c.shape = ColliderShape::Circle;
    } else if (shape == "box") {
        c.shape = ColliderShape::Box;
    } else {
        return Fail("collider.shape", "must be \"circle\" or \"box\"");
    }
    if (!Number(s, "radius", "collider.", c.radius) || !Vec2Of(s, "size", "collider.", c.size) ||
        !Vec2Of(s, "offset", "collider.", c.offset) || !Bool(s, "trigger", "collider.", c.isTrigger)) {
        return false;
    }
    // Both kinds of size are checked whatever the shape, so a negative radius rejects a box as
    // well. Zero is allowed.
    if (c.radius < 0.0f || c.size.x < 0.0f || c.size.y < 0.0f) return Fail("collider", "must not have a negative size");
    return true;
}

// Unlike the other sections, this one gathers its data in locals and adds the Animator only at the
// end, once the clips and the speed have passed, because the controller is built from them in one
// go and is const afterwards.
bool Reader::ReadAnimator(const json& s, GameObject& go) {
    std::string defaultState;
    float speed = 1.0f;
    if (!String(s, "default", "animator.", defaultState) || !Number(s, "speed", "animator.", speed)) return false;
    std::vector<AnimationClip> clips;
    if (const json* list = Key(s, "clips")) {
        if (!list->is_array()) return Fail("animator.clips", "must be a list");
        for (const json& cj : *list) {
            if (!cj.is_object()) return Fail("animator.clips", "must hold objects");
            AnimationClip clip;
            if (!String(cj, "name", "animator.clips.", clip.name) || !Number(cj, "length", "animator.clips.", clip.length) ||
                !Bool(cj, "loop", "animator.clips.", clip.loop) || !Number(cj, "speed", "animator.clips.", clip.speed) ||
                !String(cj, "next", "animator.clips.", clip.next)) {
                return false;
            }
            if (clip.name.empty()) return Fail("animator.clips.name", "must not be empty");
            if (clip.length < 0.0f) return Fail("animator.clips.length", "must not be negative");
            if (clip.speed < 0.0f) return Fail("animator.clips.speed", "must not be negative");
            // Events come after the clip's own fields because their times are checked against
            // clip.length. The order of the keys in the JSON does not matter.
            if (const json* events = Key(cj, "events")) {
                if (!events->is_array()) return Fail("animator.clips.events", "must be a list");
                for (const json& ej : *events) {
                    if (!ej.is_object()) return Fail("animator.clips.events", "must hold objects");
                    AnimationEventDef e;
                    if (!Number(ej, "time", "animator.clips.events.", e.time) ||
                        !String(ej, "name", "animator.clips.events.", e.name)) {
                        return false;
                    }
                    // Both ends are included: in a clip of length 0.5, events at 0 and 0.5 are
                    // accepted and one at 0.6 is rejected. The message names the clip, since the
                    // key path alone does not tell which list entry is meant.
                    if (e.time < 0.0f || e.time > clip.length) {
                        return Fail("animator.clips.events.time", "must lie within its clip (clip \"" + clip.name + "\")");
                    }
                    clip.events.push_back(std::move(e));
                }
            }
            clips.push_back(std::move(clip));
        }
    }
    if (speed < 0.0f) return Fail("animator.speed", "must not be negative");
    go.AddComponent<Animator>().SetController(
        std::make_shared<const AnimatorController>(std::move(clips), std::move(defaultState), speed));
    return true;
}

bool Reader::ReadHealthBar(const json& s, GameObject& go) {
    HealthBar& bar = go.AddComponent<HealthBar>();
    return Vec2Of(s, "offset", "health_bar.", bar.offset) && Number(s, "width", "health_bar.", bar.width) &&
           ColorOf(s, "color", "health_bar.", bar.color);
}

bool Reader::ReadText(const json& s, GameObject& go) {
    Text& text = go.AddComponent<Text>();
    // Alignment is read as text and translated below; a missing key means centred, and an unknown
    // word is an error, not a silent fallback.
    std::string align = "center";
    if (!String(s, "value", "text.", text.value) || !Number(s, "size", "text.", text.size) ||
        !ColorOf(s, "color", "text.", text.color) || !String(s, "align", "text.", align) ||
        !Bool(s, "raycast_target", "text.", text.raycastTarget)) {
        return false;
    }
    if (align == "left") {
        text.align = TextAlign::Left;
    } else if (align == "center") {
        text.align = TextAlign::Center;
    } else if (align == "right") {
        text.align = TextAlign::Right;
    } else {
        return Fail("text.align", "must be \"left\", \"center\" or \"right\"");
    }
    return true;
}

bool Reader::ReadParticles(const json& s, GameObject& go) {
    ParticleEmitter& p = go.AddComponent<ParticleEmitter>();
    return String(s, "id", "particles.", p.id) && Number(s, "rate", "particles.", p.rate) &&
           Number(s, "lifetime", "particles.", p.lifetime) && ColorOf(s, "color", "particles.", p.color) &&
           Number(s, "start_rotation", "particles.", p.startRotation) && Bool(s, "emitting", "particles.", p.emitting);
}

bool Reader::ReadMaterial(const json& s, GameObject& go) {
    Material& m = go.AddComponent<Material>();
    if (!String(s, "shader", "material.", m.shader)) return false;
    if (const json* floats = Key(s, "floats")) {
        if (!floats->is_object()) return Fail("material.floats", "must be an object");
        // The keys are free names chosen by the content. Looking each one up again through Number
        // gives it the same range check and a message with its full path.
        for (const auto& [key, value] : floats->items()) {
            // Set afresh for each key, so a null value is stored as 0 and not as the previous
            // key's number.
            float f = 0.0f;
            if (!Number(*floats, key.c_str(), "material.floats.", f)) return false;
            m.SetFloat(key, f);
        }
    }
    if (const json* colors = Key(s, "colors")) {
        if (!colors->is_object()) return Fail("material.colors", "must be an object");
        for (const auto& [key, value] : colors->items()) {
            Color c;
            if (!ColorOf(*colors, key.c_str(), "material.colors.", c)) return false;
            m.SetColor(key, c);
        }
    }
    return true;
}

// Keys are free here and the value's JSON type decides how it is stored. In contrast to the typed
// helpers, a null is an error, and numbers need only be finite, with no 1e7 limit.
bool Reader::ReadProps(const json& s, GameObject& go) {
    Props& props = go.AddComponent<Props>();
    for (const auto& [key, value] : s.items()) {
        if (value.is_boolean()) {
            // Props holds only doubles and strings, so a flag becomes 1 or 0 and is read back
            // through GetInt or GetFloat.
            props.Set(key, value.get<bool>() ? 1.0 : 0.0);
        } else if (value.is_number()) {
            const double d = value.get<double>();
            if (!std::isfinite(d)) return Fail("props." + key, "is out of range");
            props.Set(key, d);
        } else if (value.is_string()) {
            props.Set(key, value.get<std::string>());
        } else {
            return Fail("props." + key, "must be a number, a string or true/false");
        }
    }
    return true;
}

bool Reader::ReadRect(const json& s, GameObject& go) {
    RectTransform& rt = go.AddComponent<RectTransform>();
    return Vec2Of(s, "anchor_min", "rect.", rt.anchorMin) && Vec2Of(s, "anchor_max", "rect.", rt.anchorMax) &&
           Vec2Of(s, "pivot", "rect.", rt.pivot) && Vec2Of(s, "position", "rect.", rt.position) &&
           Vec2Of(s, "size", "rect.", rt.size);
}

bool Reader::ReadImage(const json& s, GameObject& go) {
    Image& image = go.AddComponent<Image>();
    if (!String(s, "sprite", "image.", image.spriteId) || !ColorOf(s, "color", "image.", image.color) ||
        !Number(s, "fill", "image.", image.fillAmount) || !Bool(s, "raycast_target", "image.", image.raycastTarget)) {
        return false;
    }
    // An out-of-range fill is pulled in, not rejected: 1.5 becomes 1 and -0.2 becomes 0.
    image.fillAmount = math::Clamp01(image.fillAmount);
    return true;
}

bool Reader::ReadButton(const json& s, GameObject& go) {
    return Bool(s, "interactable", "button.", go.AddComponent<Button>().interactable);
}

// Builds one object and, by recursion, its children. Ownership stays in the local unique_ptr until
// the end, so an early return of null also frees the components and children added so far.
std::unique_ptr<GameObject> Reader::Prefab(const json& j, int depth) {
    // The root has depth 0, so 32 levels of children below it are accepted and the 33rd fails.
    // This bounds the recursion on the stack.
    if (depth > kMaxDepth) {
        Fail("children", "are nested too deeply");
        return nullptr;
    }
    if (!j.is_object()) {
        Fail("prefab", "must be an object");
        return nullptr;
    }
    const json* name = Key(j, "name");
    if (name == nullptr || !name->is_string() || name->get<std::string>().empty()) {
        Fail("name", "must be a non-empty string");
        return nullptr;
    }
    auto go = std::make_unique<GameObject>(name->get<std::string>());

    bool active = true;
    float position[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    float rotation = 0.0f;
    if (!Bool(j, "active", "", active) || !Vector(j, "position", "", position, true)) return nullptr;
    // A single number scales the three axes alike: 2 gives 2, 2, 2. An array such as [2, 3] sets x
    // and y and leaves z at 1. A missing or null scale falls through to Vector, which keeps 1, 1,
    // 1.
    if (const json* s = Key(j, "scale"); s != nullptr && s->is_number()) {
        float uniform = 1.0f;
        if (!Number(j, "scale", "", uniform)) return nullptr;
        scale[0] = scale[1] = scale[2] = uniform;
    } else if (!Vector(j, "scale", "", scale, true)) {
        return nullptr;
    }
    if (!Number(j, "rotation", "", rotation)) return nullptr;
    go->SetActive(active);
    go->GetTransform().SetLocalPosition({position[0], position[1], position[2]});
    go->GetTransform().SetLocalScale({scale[0], scale[1], scale[2]});
    go->GetTransform().SetLocalRotation(rotation);

    // Pairs a section's key with the member function that reads it. A new section needs a reader
    // and a row in the table below.
    struct SectionReader {
        const char* key;
        bool (Reader::*read)(const json&, GameObject&);
    };
    static constexpr SectionReader kSections[] = {
        {"rect", &Reader::ReadRect},           {"sprite", &Reader::ReadSprite},
        {"collider", &Reader::ReadCollider},   {"animator", &Reader::ReadAnimator},
        {"health_bar", &Reader::ReadHealthBar}, {"text", &Reader::ReadText},
        {"particles", &Reader::ReadParticles}, {"material", &Reader::ReadMaterial},
        {"props", &Reader::ReadProps},         {"image", &Reader::ReadImage},
        {"button", &Reader::ReadButton},
    };
    // The table sets the order in which components are added, however the keys are ordered in the
    // JSON. A section that is absent adds no component.
    for (const SectionReader& section : kSections) {
        const json* s = nullptr;
        if (!Section(j, section.key, s)) return nullptr;
        if (s != nullptr && !(this->*section.read)(*s, *go)) return nullptr;
    }
    // Kept out of the table because it has no fields to read: an empty object is enough to add the
    // component, while null or a missing key adds none.
    const json* clickable = nullptr;
    if (!Section(j, "clickable", clickable)) return nullptr;
    if (clickable != nullptr) go->AddComponent<Clickable>();

    if (const json* children = Key(j, "children")) {
        if (!children->is_array()) {
            Fail("children", "must be a list");
            return nullptr;
        }
        // Children are added in list order, which later decides ties in Physics2D, where the later
        // object counts as in front.
        for (const json& cj : *children) {
            std::unique_ptr<GameObject> child = Prefab(cj, depth + 1);
            if (!child) {
                // Each level puts its own name in front as the recursion unwinds, so the message
                // reads from the root down. A bad order in a child of "gun", itself a child of
                // "tower", gives: child of "tower": child of "gun": "sprite.order" must be a
                // number. Fail would not do here, as it leaves a filled message alone.
                error_ = "child of \"" + go->Name() + "\": " + error_;
                return nullptr;
            }
            go->AddChild(std::move(child));
        }
    }
    return go;
}

// Gives 0 to 15, or -1 for a character that is not a hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::unique_ptr<GameObject> PrefabReader::Read(const json& prefab, std::string& error) {
    // Needed because Fail writes only into an empty string; text left from an earlier read would
    // hide the new reason.
    error.clear();
    Reader reader(error);
    return reader.Prefab(prefab, 0);
}

std::optional<Color> PrefabReader::ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 1, so the six-digit form is opaque.
    float channels[4] = {1, 1, 1, 1};
    // Each step takes the two digits after i, and the length check above guarantees that they come
    // in pairs. For "#ff8000", i runs over 0, 2 and 4 and gives 255, 128 and 0, which become 1,
    // about 0.502 and 0.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = HexDigit(text[i + 1]);
        const int lo = HexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace ok
