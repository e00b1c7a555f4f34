/*
 * Turns a parsed scene document into objects in a Scene: top-level keys are checked, materials
 * added, object trees built, and last the deferred reference steps run, once the objects they may
 * point at exist. Each description is first merged with its template chain into a Description of
 * pointers into the document, which Builder reads depth first. With a shared document, children
 * under "lazyChildren" get a callback that repeats the merge and builds the rest on first
 * activation, sharing ownership of the document meanwhile. Exceptions raised on the way pass
 * through guarded, which gives them a path.
 */
#include "engine/scenefile/SceneLoader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/Printable.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/scenefile/ComponentRegistry.h"
#include "engine/scenefile/FieldCodec.h"
#include "engine/scenefile/JsonReader.h"

namespace engine {
namespace {

using nlohmann::json;

// Templates may use templates, in their own description or in their children; a template reached again
// through its own children would expand for ever, and a few templates fanning out to each other make
// millions of objects from a tiny file. Both are bounded.
constexpr int kMaxTemplateDepth = 8;
constexpr std::size_t kMaxSceneObjects = 100000;

// Runs `step`; any failure other than a load error (the JSON library's, a standard one) becomes a load error
// at `ctx`, so bad data never escapes as an unexpected exception.
template <class Step>
void guarded(const FieldContext& ctx, Step&& step) {
    // The order of the handlers matters: SceneError is a std::exception too and already carries
    // the more exact inner path, so it is let through first, and the general handler comes last.
    try {
        step();
    } catch (const SceneError&) {
        throw;
    } catch (const std::bad_alloc&) {
        ctx.fail("out of memory");
    } catch (const json::exception& e) {
        // The library's message after its "[json.exception.kind.id] " prefix names types and indices only.
        const std::string what = e.what();
        // "[json.exception.type_error.302] type must be number" becomes "type must be number"; the
        // two characters searched for are skipped as well. A message without that prefix is used
        // whole.
        const auto end = what.find("] ");
        ctx.fail(printable(end == std::string::npos ? what : what.substr(end + 2)));
    } catch (const std::exception& e) {
        ctx.fail(printable(e.what()));
    }
}

// An object description with its templates applied. It points into the document: an object without a
// template is read as it stands, and one with a template holds its merged keys and children as pointers, so
// no subtree is copied.
class Description {
  public:
    explicit Description(const json& plain) : plain_(&plain) {}

    // The result points into the document and is null for a missing key. For "children" it tells
    // only that the key is there: after a merge the entry holds the list laid over last, while
    // children() has them joined.
    const json* find(std::string_view key) const {
        if (plain_) {
            auto it = plain_->find(key);
            return it == plain_->end() ? nullptr : &*it;
        }
        auto it = fields_.find(key);
        return it == fields_.end() ? nullptr : it->second;
    }
    // Calls f(key) for every key, in key order.
    template <class F>
    void forEachKey(F&& f) const {
        if (plain_) {
            for (auto it = plain_->begin(); it != plain_->end(); ++it) {
                f(it.key());
            }
        } else {
            for (const auto& [key, value] : fields_) {
                f(key);
            }
        }
    }
    // The children: the template's first, then the object's own. Null when "children" is there but is not
    // a list that can be read as one.
    const std::vector<const json*>* children() {
        // A merged description has gathered its lists already; a plain one appends its list here
        // on each call, so ask once per description.
        if (plain_) {
            if (const json* c = find("children")) {
                addChildren(*c);
            }
        }
        return badChildren_ ? nullptr : &children_;
    }

    // This description's keys, then `own`'s over them (its children after these), `own`'s "template" key
    // left out.
    void overlay(const json& own) {
        materialize();
        for (auto it = own.begin(); it != own.end(); ++it) {
            if (it.key() == "template") {
                continue;
            }
            if (it.key() == "children") {
                addChildren(it.value());
            }
            // Values are replaced whole, not merged: a template with two components under an
            // object that lists one of its own gives an object with one component. Children
            // differ, since addChildren has gathered both lists.
            fields_.insert_or_assign(it.key(), &it.value());
        }
    }

  private:
    // Turns a plain description into the map form, where plain_ is null and find and forEachKey
    // read fields_. Later calls return at once, so children are not gathered twice.
    void materialize() {
        if (!plain_) {
            return;
        }
        const json& plain = *plain_;
        plain_ = nullptr;
        for (auto it = plain.begin(); it != plain.end(); ++it) {
            fields_.emplace(it.key(), &it.value());
            if (it.key() == "children") {
                addChildren(it.value());
            }
        }
    }

    // One unreadable list spoils the whole description, so a good list in the object does not hide
    // a bad one in its template.
    void addChildren(const json& list) {
        if (!list.is_array()) {
            badChildren_ = true;
            return;
        }
        for (const auto& c : list) {
            children_.push_back(&c);
        }
    }

    // Set while the description is just a view of one JSON object; null once fields_ and children_
    // hold the merged form.
    const json* plain_ = nullptr;
    std::map<std::string, const json*, std::less<>> fields_;
    std::vector<const json*> children_;
    bool badChildren_ = false;
};

// Builds object trees depth first, referring to the load state and the templates without owning
// them. document_ decides the mode: null builds the whole tree at once, set lets "lazyChildren"
// put work off. buildScene uses one builder for its whole list, so objects_ counts across the
// trees.
class Builder {
  public:
    // `document` set: the children of objects marked "lazyChildren" are built when first active, from the
    // document, which they keep.
    Builder(SceneLoadState& state, const json& templates, std::shared_ptr<const json> document = nullptr)
        : state_(state), templates_(templates), document_(std::move(document)) {}

    // `templateDepth`: the templates expanded on the way from the root to this object. `later`: only the
    // object itself now, its components and children when it is first active.
    void buildObject(const json& j, FieldContext ctx, SceneObject* parent, int templateDepth = 0,
                     bool later = false) {
        if (!j.is_object()) {
            ctx.fail("expected an object description (JSON object)");
        }
        // describe raises templateDepth through a reference, so the entry value is saved for the
        // later build, which expands the same chain again. Entering at 2 with one template gives 3
        // here; a later build started from 3 would reach 4 for the same object.
        const int depthHere = templateDepth;
        Description merged = describe(j, ctx, templateDepth);
        // Runs on the merged keys, so a wrong key in a template is caught as well, before the
        // object is created.
        checkKeys(merged, ctx);
        std::string name = "Object";
        if (const json* n = merged.find("name")) {
            FieldContext c = ctx.at("name");
            FieldCodec<std::string>::read(*n, name, c);
        }
        // The count is raised before it is compared, so object 100000 is still made and the next
        // one fails.
        if (++objects_ > kMaxSceneObjects) {
            ctx.fail("the scene makes more than " + std::to_string(kMaxSceneObjects) +
                     " objects (templates included)");
        }
        SceneObject& object = state_.scene->createObject(name, parent);
        readTransform(merged, ctx, object);
        if (later) {
            object.buildWhenActive(laterBuild(j, ctx.path(), depthHere));
            return;
        }
        buildContents(merged, ctx, object, templateDepth);
    }

  private:
    // Builds what `buildObject` left for later: the object's components and children, then the references
    // their fields make.
    std::function<void(SceneObject&)> laterBuild(const json& j, const std::string& path, int templateDepth) {
        // The callback can run after the load, when state_ and this builder are gone, so it
        // captures copies and pointers, not `this`. The description points into the document,
        // which the captured shared_ptr keeps alive; the registry is not owned and must still
        // exist. The merged form is made again from j.
        return [document = document_, description = &j, templates = &templates_, file = state_.file,
                registry = state_.registry, path, templateDepth](SceneObject& object) {
            // A fresh state gives the late build its own deferred list, so its references are
            // resolved in the same run.
            SceneLoadState state{file, &object.scene(), registry, {}};
            FieldContext root(state, "");
            FieldContext ctx(state, path);
            Builder builder(state, *templates, document);
            guarded(root, [&] {
                int depth = templateDepth;
                Description merged = builder.describe(*description, ctx, depth);
                builder.buildContents(merged, ctx, object, depth);
                for (std::size_t i = 0; i < state.deferred.size(); ++i) {
                    state.deferred[i]();
                }
            });
        };
    }

    void buildContents(Description& merged, const FieldContext& ctx, SceneObject& object, int templateDepth) {
        if (const json* components = merged.find("components")) {
            FieldContext c = ctx.at("components");
            if (!components->is_array()) {
                c.fail("expected an array of components");
            }
            for (std::size_t i = 0; i < components->size(); ++i) {
                buildComponent((*components)[i], c.at(i), object);
            }
        }
        if (merged.find("children")) {
            FieldContext c = ctx.at("children");
            const std::vector<const json*>* children = merged.children();
            if (!children) {
                c.fail("expected an array of objects");
            }
            // Without a document nothing is put off: no callback could keep the JSON alive.
            const bool later = document_ && lazyChildren(merged, ctx);
            for (std::size_t i = 0; i < children->size(); ++i) {
                // The index runs over the joined list: after two template children, the object's
                // own first child is reported at index 2. Each child starts from the same
                // templateDepth, so the limit counts one path down the tree, not siblings
                // together.
                buildObject(*(*children)[i], c.at(i), &object, templateDepth, later);
            }
        }
    }

    static bool lazyChildren(const Description& d, const FieldContext& ctx) {
        bool lazy = false;
        if (const json* l = d.find("lazyChildren")) {
            FieldContext c = ctx.at("lazyChildren");
            FieldCodec<bool>::read(*l, lazy, c);
        }
        return lazy;
    }
    // `j` with its template chain applied; `depth` counts up each template expanded.
    Description describe(const json& j, const FieldContext& ctx, int& depth) {
        auto found = j.is_object() ? j.find("template") : j.end();
        if (found == j.end()) {
            return Description(j);
        }
        const json* templateName = &*found;
        FieldContext tctx = ctx.at("template");
        if (!templateName->is_string()) {
            tctx.fail("expected a template name");
        }
        const std::string& name = templateName->get_ref<const std::string&>();
        // The name must be known to exist before templates_[name] below: on a const json,
        // operator[] with a missing key is undefined.
        if (!templates_.is_object() || !templates_.contains(name)) {
            tctx.fail("unknown template \"" + printable(name) + "\"");
        }
        // Counted before the recursion, so a template that names itself fails on the ninth
        // expansion instead of recursing for ever.
        if (++depth > kMaxTemplateDepth) {
            tctx.fail("templates nest deeper than " + std::to_string(kMaxTemplateDepth) +
                      " levels (counting templates used in templates' children)");
        }
        const json& base = templates_[name];
        if (!base.is_object()) {
            tctx.fail("template \"" + printable(name) + "\" is not an object description");
        }
        // The base is resolved completely first. If the object names A and A names B, B is read, A
        // laid over it and the object last, so the nearest value wins and children come in the
        // order B, A, object. ctx stays the object's, so errors in a template are reported under
        // its user.
        Description merged = describe(base, ctx, depth);
        merged.overlay(j);
        return merged;
    }

    static void checkKeys(const Description& d, const FieldContext& ctx) {
        // "template" is not listed: overlay leaves it out, and a description made without overlay
        // had none.
        static const char* const known[] = {"name",  "tag",        "active",   "position", "rotation",
                                            "scale", "components", "children", "comment",  "lazyChildren"};
        d.forEachKey([&](const std::string& key) {
            if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return key == k; }) ==
                std::end(known)) {
                ctx.at(key).fail("unknown key \"" + printable(key) + "\"");
            }
        });
    }

    static void readTransform(const Description& d, const FieldContext& ctx, SceneObject& object) {
        if (const json* t = d.find("tag")) {
            std::string tag;
            FieldContext c = ctx.at("tag");
            FieldCodec<std::string>::read(*t, tag, c);
            object.setTag(tag);
        }
        if (const json* a = d.find("active")) {
            bool active = true;
            FieldContext c = ctx.at("active");
            FieldCodec<bool>::read(*a, active, c);
            object.setActive(active);
        }
        glm::vec3 v{0.0f};
        if (const json* p = d.find("position")) {
            FieldContext c = ctx.at("position");
            readVector<3>(*p, v, c);
            object.setLocalPosition(v);
        }
        if (const json* r = d.find("rotation")) {
            FieldContext c = ctx.at("rotation");
            readVector<3>(*r, v, c);
            object.setLocalEulerAngles(v);
        }
        if (const json* sc = d.find("scale")) {
            FieldContext c = ctx.at("scale");
            readVector<3>(*sc, v, c);
            object.setLocalScale(v);
        }
    }

    void buildComponent(const json& j, FieldContext ctx, SceneObject& object) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            ctx.fail("expected a component {\"type\": \"...\", fields...}");
        }
        const std::string typeName = j["type"].get<std::string>();
        const ComponentType* type = state_.registry->find(typeName);
        if (!type) {
            ctx.at("type").fail("unknown component \"" + printable(typeName) + "\"");
        }
        std::unique_ptr<Component> owned = type->create();
        Component& component = *owned;
        // Ownership passes to the object, but the component itself does not move, so the reference
        // taken above stays good for the reads below.
        object.addComponent(std::move(owned));
        // The library keeps object keys sorted, so fields are read in name order, not in the order
        // written in the file.
        for (auto it = j.begin(); it != j.end(); ++it) {
            FieldContext fctx = ctx.at(it.key());
            if (it.key() == "type" || it.key() == "comment") {
                continue;
            }
            if (it.key() == "enabled") {
                bool enabled = true;
                FieldCodec<bool>::read(it.value(), enabled, fctx);
                component.setEnabled(enabled);
                continue;
            }
            const FieldInfo* field = type->field(it.key());
            if (!field) {
                fctx.fail("component " + printable(typeName) + " has no field \"" + printable(it.key()) +
                          "\"");
            }
            // Guarding each field puts a library error at that field's path; the outer guard would
            // report it at the root.
            guarded(fctx, [&] { field->read(component, it.value(), fctx); });
        }
    }

    SceneLoadState& state_;
    const json& templates_;
    std::shared_ptr<const json> document_;
    std::size_t objects_ = 0;
};

void readMaterials(const json& doc, const FieldContext& root, Scene& scene) {
    if (!doc.contains("materials")) {
        return;
    }
    FieldContext ctx = root.at("materials");
    if (!doc["materials"].is_array()) {
        ctx.fail("expected an array of materials");
    }
    for (std::size_t i = 0; i < doc["materials"].size(); ++i) {
        const json& m = doc["materials"][i];
        FieldContext mctx = ctx.at(i);
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string()) {
            mctx.fail("expected a material {\"name\": \"...\", \"color\": [r,g,b,a]}");
        }
        Material material;
        material.name = m["name"].get<std::string>();
        for (auto it = m.begin(); it != m.end(); ++it) {
            FieldContext f = mctx.at(it.key());
            if (it.key() == "color") {
                readVector<4>(it.value(), material.color, f);
            } else if (it.key() == "emission") {
                readVector<4>(it.value(), material.emission, f);
            } else if (it.key() == "pattern") {
                FieldCodec<std::string>::read(it.value(), material.pattern, f);
            } else if (it.key() != "name" && it.key() != "comment") {
                f.fail("unknown material key \"" + printable(it.key()) + "\"");
            }
        }
        scene.addMaterial(std::move(material));
    }
}

// `keep` is null to build everything now, or owns `doc` itself so that work put off can still read
// it.
void buildScene(const json& doc, SceneLoadState& state, const FieldContext& root, Scene& scene,
                std::shared_ptr<const json> keep) {
    if (!doc.is_object()) {
        root.fail("expected a scene (JSON object with \"objects\")");
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        if (k != "materials" && k != "templates" && k != "objects" && k != "name" && k != "comment") {
            root.at(k).fail("unknown key \"" + printable(k) + "\"");
        }
    }
    readMaterials(doc, root, scene);
    // Static because the builder holds a reference to it, and its callbacks a pointer that
    // outlasts this call.
    static const json noTemplates = json::object();
    const json& templates = doc.contains("templates") ? doc["templates"] : noTemplates;
    if (!templates.is_object()) {
        root.at("templates").fail("expected an object of templates");
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        root.at("objects").fail("expected an array of objects");
    }
    Builder builder(state, templates, std::move(keep));
    FieldContext objects = root.at("objects");
    for (std::size_t i = 0; i < doc["objects"].size(); ++i) {
        builder.buildObject(doc["objects"][i], objects.at(i), nullptr);
    }
    // Deferred steps resolve references; they may not add further steps.
    for (std::size_t i = 0; i < state.deferred.size(); ++i) {
        state.deferred[i]();
    }
}

}  // namespace

std::shared_ptr<const json> SceneLoader::readFile(const std::string& path,
                                                  std::vector<std::string>* warnings) {
    JsonDocument doc;
    try {
        doc = readJsonDocument(path, false);
    } catch (const JsonError& e) {
        // The reader's message already names the file, so it is passed on as it is.
        throw SceneError(e.what());
    } catch (const std::bad_alloc&) {
        throw SceneError(printable(path) + ": out of memory while reading the file");
    }
    if (warnings) {
        warnings->insert(warnings->end(), doc.warnings.begin(), doc.warnings.end());
    }
    return std::make_shared<const json>(std::move(doc.value));
}

void SceneLoader::loadFile(const std::string& path, Scene& scene, std::vector<std::string>* warnings) const {
    // The temporary shared_ptr lives to the end of this statement, which covers the whole build;
    // loadJson leaves no work for later that would need the document.
    loadJson(*readFile(path, warnings), path, scene);
}

void SceneLoader::loadJson(const json& doc, const std::string& file, Scene& scene) const {
    SceneLoadState state{file, &scene, &registry_, {}};
    FieldContext root(state, "");
    guarded(root, [&] { buildScene(doc, state, root, scene, nullptr); });
}

void SceneLoader::loadOnDemand(std::shared_ptr<const json> document, const std::string& file,
                               Scene& scene) const {
    SceneLoadState state{file, &scene, &registry_, {}};
    FieldContext root(state, "");
    // The document goes in twice: by reference to be read now, and as a shared_ptr for the
    // callbacks to hold. It must not be null.
    guarded(root, [&] { buildScene(*document, state, root, scene, document); });
}

}  // namespace engine
