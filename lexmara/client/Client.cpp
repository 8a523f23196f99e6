/*
 * Loads in-process component libraries by path through dlopen and creates objects from them by
 * class id. createInstance reads the registry file to find the class's library and opens it
 * through ComponentLibrary::open, which keeps one ComponentLibrary per path for the life of the
 * process. It then asks that library for a class factory and the factory for the object. Each
 * failure along that path becomes a ComponentError through cannotCreate. The library's own string
 * and error entry points let Variant free the strings it holds and let errorFor describe a failing
 * status.
 */
#include "lexmara/Client.h"

#include "lexmara/ErrorNumbers.h"
#include "lexmara/Registry.h"

#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>
#include <new>

namespace lexmara {

namespace {

// Every creation failure carries the same number and source, with the reason appended to the
// standard description.
[[noreturn]] void cannotCreate(const std::string& why)
{
    throw ComponentError(
        {kCannotCreateObject, "lexmara", std::string(standardDescription(kCannotCreateObject)) + ": " + why});
}

template <class Function>
void resolve(void* handle, const char* name, Function& function, const std::string& path)
{
    // A missing entry point ends the open with an error before the library is cached.
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (!function)
        cannotCreate(path + " has no entry point " + name);
}

// The text is copied before it is freed through the library that allocated it, so the copy
// outlives the library's string.
std::string takeString(const ComponentLibrary& library, LxBSTR text)
{
    std::string copy(lxView(text));
    library.freeString(text);
    return copy;
}

} // namespace

ComponentLibrary::ComponentLibrary(std::string path) : path_(std::move(path)) {}

const ComponentLibrary& ComponentLibrary::open(const std::string& path)
{
    // Kept until the process ends, like the libraries themselves.
    static auto* libraries = new std::map<std::string, std::unique_ptr<ComponentLibrary>>;
    // One lock covers both the lookup and the load, so two threads asking for the same path load
    // it only once.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (auto found = libraries->find(path); found != libraries->end())
        return *found->second;

    // RTLD_NOW resolves all of the library's symbols at load, so an unresolvable dependency fails
    // here rather than at a later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        cannotCreate("cannot load " + path + ": " + (why ? why : "unknown reason"));
    }
    std::unique_ptr<ComponentLibrary> library(new ComponentLibrary(path));
    resolve(handle, "DllGetClassObject", library->getClassObject_, path);
    resolve(handle, "DllCanUnloadNow", library->canUnloadNow_, path);
    resolve(handle, "DllRegisterServer", library->registerServer_, path);
    resolve(handle, "DllUnregisterServer", library->unregisterServer_, path);
    resolve(handle, "LxSysAllocStringLen", library->allocString_, path);
    resolve(handle, "LxSysFreeString", library->freeString_, path);
    resolve(handle, "LxGetErrorInfo", library->getErrorInfo_, path);
    // The lock has been held since the lookup, so the path is not yet in the map; the reference
    // returned points at the cached entry.
    return *libraries->emplace(path, std::move(library)).first->second;
}

HRESULT ComponentLibrary::getClassObject(const GUID& clsid, const GUID& iid, void** object) const
{
    return getClassObject_(&clsid, &iid, object);
}

HRESULT ComponentLibrary::canUnloadNow() const { return canUnloadNow_(); }
HRESULT ComponentLibrary::registerServer() const { return registerServer_(); }
HRESULT ComponentLibrary::unregisterServer() const { return unregisterServer_(); }

LxBSTR ComponentLibrary::allocString(std::string_view text) const
{
    // The length is handed over as 32 bits; anything over INT32_MAX is reported as an allocation
    // failure, as is a null result.
    if (text.size() > INT32_MAX)
        throw std::bad_alloc();
    LxBSTR copy = allocString_(text.data(), static_cast<uint32_t>(text.size()));
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

void ComponentLibrary::freeString(LxBSTR text) const { freeString_(text); }

ErrorInfo ComponentLibrary::errorFor(HRESULT status) const
{
    LxErrorRecord record{};
    // A record the library left behind takes precedence over the status; its two strings belong to
    // the caller and are freed once copied.
    if (getErrorInfo_(&record) == S_OK)
        return {record.number, takeString(*this, record.source), takeString(*this, record.description)};
    // Otherwise the status is mapped: one in the component facility keeps its low 16 bits, so
    // kErrorFacility plus 5 becomes number 5, and a few common failures map to their standard
    // numbers.
    int number = status;
    if ((static_cast<uint32_t>(status) & 0xFFFF0000u) == static_cast<uint32_t>(kErrorFacility))
        number = status & 0xFFFF;
    else if (status == E_OUTOFMEMORY)
        number = kOutOfMemory;
    else if (status == E_NOTIMPL)
        number = kNotSupported;
    else if (status == E_POINTER || status == E_INVALIDARG)
        number = kInvalidCall;
    // A status that none of the rules mapped stays the number and gets the generic description.
    const std::string description = number == status ? "Automation error" : std::string(standardDescription(number));
    return {number, "lexmara", description};
}

void ComponentLibrary::check(HRESULT status) const
{
    if (failed(status))
        throw ComponentError(errorFor(status));
}

Variant Variant::text(const ComponentLibrary& library, std::string_view text)
{
    Variant variant(library);
    variant.value_.vt = LX_VT_BSTR;
    // An empty text is held as a null string rather than an allocated empty one.
    variant.value_.bstrVal = text.empty() ? nullptr : library.allocString(text);
    return variant;
}

Variant Variant::longValue(const ComponentLibrary& library, int32_t value)
{
    Variant variant(library);
    variant.value_.vt = LX_VT_I4;
    variant.value_.lVal = value;
    return variant;
}

Variant Variant::missing(const ComponentLibrary& library)
{
    Variant variant(library);
    variant.value_.vt = LX_VT_ERROR;
    // DISP_E_PARAMNOTFOUND in an error variant is the automation marker for an omitted optional
    // argument.
    variant.value_.scode = DISP_E_PARAMNOTFOUND;
    return variant;
}

void Variant::clear()
{
    // Only a string value owns memory, freed by the library the variant was made with; the value
    // is then reset to empty.
    if (value_.vt == LX_VT_BSTR)
        library_->freeString(value_.bstrVal);
    value_ = {};
}

void* createInstance(const GUID& clsid, const GUID& iid, const ComponentLibrary** library)
{
    const std::string registryPath = registryFilePath();
    Registry registry;
    // A registry that cannot be read is reported as a creation failure carrying the reader's
    // message.
    try {
        registry = readRegistryFile(registryPath);
    } catch (const std::runtime_error& e) {
        cannotCreate(e.what());
    }
    const std::string clsidText = formatGuid(clsid);
    // The library path is the class's InprocServer32 value; a missing or empty one means the class
    // is not registered.
    const auto path = registry.value("CLSID\\" + clsidText + "\\InprocServer32");
    if (!path || path->empty())
        cannotCreate("class " + clsidText + " is not registered in " + registryPath);

    const ComponentLibrary& loaded = ComponentLibrary::open(*path);
    void* factoryPointer = nullptr;
    const HRESULT found = loaded.getClassObject(clsid, IID_IClassFactory, &factoryPointer);
    if (failed(found))
        cannotCreate(*path + " does not provide class " + clsidText);
    // adopt takes over the reference that getClassObject handed out.
    const auto factory = ComPtr<IClassFactory>::adopt(static_cast<IClassFactory*>(factoryPointer));
    void* object = nullptr;
    // No outer object is passed; for a refused creation the reason comes from errorFor, so a
    // record the library set is preferred.
    const HRESULT created = factory->CreateInstance(nullptr, iid, &object);
    if (failed(created)) {
        const ErrorInfo why = loaded.errorFor(created);
        cannotCreate("class " + clsidText + " of " + *path + " gave no object: " + why.description);
    }
    *library = &loaded;
    return object;
}

} // namespace lexmara
