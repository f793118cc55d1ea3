#pragma once
// Position, rotation and scale of a scene object in its parent's space, with the parent link and
// the ordered children. World values are cached and recomputed when an ancestor moves.
#include <string_view>
#include <vector>

#include "platform/math/Matrix4x4.h"

namespace rv {

class SceneObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject* gameObject() const { return owner_; }

    // --- local ---------------------------------------------------------------------------------
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& r);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // --- world ---------------------------------------------------------------------------------
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    // Product of the scales up the chain (exact without rotated non-uniform scales).
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& r);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& r);
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    // Turns the object so its +Z points along `direction` (ignored when zero).
    void SetForward(const Vector3& direction);

    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // --- hierarchy -----------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    // Refuses (and returns false) to make an object its own ancestor.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by name or "A/B/C" path below this transform (inactive ones too).
    Transform* Find(std::string_view path) const;
    // Depth-first search of the whole subtree by name (this one excluded).
    Transform* FindDeep(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

    // Set on any change of this transform's world pose; cleared by whoever consumes it.
    bool hasChanged = false;
    // Bumped on any change of this transform's world pose.
    uint32_t version() const { return version_; }

    // A facility that follows some transforms (the physics world, for its colliders) watches
    // them: the first change of a watched transform's pose puts it on the watcher's journal, so
    // the watcher visits only what moved. Watches count; the last Unwatch leaves the journal.
    void Watch(std::vector<Transform*>& journal);
    void Unwatch();
    // Puts the transform on its watcher's journal as a change would, changing nothing: a pose
    // written again as it stands still has the watcher look at what hangs on the transform.
    void Revisit();
    // Called by the watcher when it takes the transform off its journal.
    void ClearJournaled() { journaled_ = false; }

private:
    friend class World;
    void MarkChanged();
    void UpdateWorld() const;

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    uint32_t version_ = 0;
    std::vector<Transform*>* journal_ = nullptr;
    uint16_t watchers_ = 0;
    bool journaled_ = false;

    mutable bool dirty_ = true;
    mutable Matrix4x4 localToWorld_;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 lossyScale_ = Vector3::one();
};

}  // namespace rv
