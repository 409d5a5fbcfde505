#pragma once
// Base of everything that lives in a scene (GameObject, Component), and Ref<T>, the weak handle that reads
// null once its object has been destroyed. Late callbacks (tweens, delayed calls, routines, SDK callbacks)
// hold Refs, never raw pointers, so they find nothing and do nothing after a destroy.

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/scene/ObjectPool.h"

namespace engine {

class GameObject;

// Shared between an object and every Ref to it; outlives the object.
struct ObjectLife {
    bool alive = true;
    std::uint32_t holders = 0;
};

// A counted hold on an ObjectLife, freed with its last holder. The count is not atomic: scene objects and
// every handle to them belong to the main thread (work from other threads reaches the scene through the
// dispatcher), and building a level copies these handles tens of thousands of times.
class LifeHandle {
  public:
    LifeHandle() = default;
    LifeHandle(std::nullptr_t) {}
    // A new life block, alive or already over.
    static LifeHandle Make(bool alive = true) {
        auto* life = static_cast<ObjectLife*>(pool::Allocate(sizeof(ObjectLife)));
        ::new (life) ObjectLife{alive, 0};
        return LifeHandle(life);
    }
    LifeHandle(const LifeHandle& other) : life(other.life) { Hold(); }
    LifeHandle(LifeHandle&& other) noexcept : life(std::exchange(other.life, nullptr)) {}
    LifeHandle& operator=(const LifeHandle& other) {
        if (life != other.life) {
            LifeHandle copy(other);
            std::swap(life, copy.life);
        }
        return *this;
    }
    LifeHandle& operator=(LifeHandle&& other) noexcept {
        if (this != &other) {
            Release();
            life = std::exchange(other.life, nullptr);
        }
        return *this;
    }
    ~LifeHandle() { Release(); }

    ObjectLife* get() const { return life; }
    ObjectLife* operator->() const { return life; }
    ObjectLife& operator*() const { return *life; }
    explicit operator bool() const { return life != nullptr; }
    void reset() {
        Release();
        life = nullptr;
    }
    friend bool operator==(const LifeHandle& a, const LifeHandle& b) { return a.life == b.life; }

  private:
    explicit LifeHandle(ObjectLife* block) : life(block) { Hold(); }
    void Hold() const {
        if (life) ++life->holders;
    }
    void Release() noexcept {
        if (life && --life->holders == 0) {
            life->~ObjectLife();
            pool::Free(life, sizeof(ObjectLife));
        }
    }
    ObjectLife* life = nullptr;
};

class Object {
  public:
    Object() : life(LifeHandle::Make()) {}
    virtual ~Object() { life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects come from the scene pool (the destructor is virtual, so the size freed is the real one).
    static void* operator new(std::size_t size) { return pool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { pool::Free(memory, size); }
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* memory, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(memory, align);
    }

    bool IsAlive() const { return life->alive; }
    const LifeHandle& Life() const { return life; }

    // Destroys a GameObject (with its children) or a single component at the end of the frame, or after
    // `delaySeconds` of scaled time. The object stays usable until then; Refs read null once it is gone.
    // Null or already destroyed objects are ignored. A Transform cannot be destroyed alone (error log).
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys now: OnDisable, OnDestroy, detached from its parent, memory released before returning.
    static void DestroyImmediate(Object* object);
    // Moves the object's root into the persistent scene, which scene loads leave alone.
    static void DontDestroyOnLoad(GameObject* object);

  protected:
    // Called by the scene when the object is really destroyed (before its memory goes).
    void MarkDestroyed() { life->alive = false; }

  private:
    LifeHandle life;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object), life(object ? object->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr(other.Get()), life(other.Get() ? other.Get()->Life() : nullptr) {}

    T* Get() const { return life && life->alive ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        ptr = nullptr;
        life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    T* ptr = nullptr;
    LifeHandle life;
};

// A Ref to a non-const object from a pointer the caller holds now.
template <class T>
Ref<T> MakeRef(T* object) {
    return Ref<T>(object);
}

}  // namespace engine
