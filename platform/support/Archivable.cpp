/*
 * Writes objects into messages and makes them again. Archive() records the object's demangled
 * dynamic class name under "class". instantiate_object() tries the "class" names in order, and for
 * each one calls Find(). Find() searches a process-wide registry under its mutex: first the
 * functions registered by name, then the program's symbols, then each loaded add-on. As a last
 * step it loads the add-on of the program named by the archive's "add_on" signature and searches
 * again. load_add_on() and get_image_symbol() share the registry's image list, where an image's id
 * is its index plus one.
 */
#include <support/Archivable.h>

#include <app/Message.h>
#include <app/Roster.h>
#include <support/Errors.h>

#include <ctype.h>
#include <cxxabi.h>
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Holds one loaded add-on: its canonical path and its dlopen() handle.
struct AddOnImage {
	std::string	path;
	void*		handle;
};

// The mutex guards both containers. Images are only ever appended, so an id handed out stays valid
// for the life of the process.
struct InstantiationRegistry {
	std::mutex									lock;
	std::map<std::string, instantiation_func>	functions;
	std::vector<AddOnImage>						images;
};


InstantiationRegistry&
Registry()
{
	// Never destroyed: add-ons stay loaded, and objects they made may be
	// archived while the program ends.
	static InstantiationRegistry* registry = new InstantiationRegistry;
	return *registry;
}


//! The readable name of a C++ type, "Name" or "Outer::Name".
std::string
DemangledName(const std::type_info& type)
{
	int status = 0;
	// __cxa_demangle() returns memory allocated with malloc(). When it fails, status is nonzero
	// and the raw type name is kept. free(nullptr) does nothing.
	char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
	std::string result = status == 0 && name != nullptr ? name : type.name();
	free(name);
	return result;
}


//! The linker's name of `className::Instantiate(BMessage*)`.
std::string
MangledInstantiate(const std::string& className)
{
	// Builds an Itanium nested name: "_ZN", then each part as its length followed by its text,
	// then the fixed suffix. For example, "Outer::Name" becomes
	// "_ZN5Outer4Name11InstantiateEP8BMessage".
	std::string symbol = "_ZN";
	size_t start = 0;
	// After the last part, start becomes size + 2, which ends the loop. A trailing or leading "::"
	// produces an empty part, so the function returns "".
	while (start <= className.size()) {
		size_t end = className.find("::", start);
		if (end == std::string::npos)
			end = className.size();
		std::string part = className.substr(start, end - start);
		// A part that cannot be a C++ identifier yields "", so LookUp() never calls dlsym() with
		// that name.
		if (part.empty() || isdigit((unsigned char)part[0]))
			return std::string();
		for (char character : part) {
			if (!isalnum((unsigned char)character) && character != '_')
				return std::string();
		}
		symbol += std::to_string(part.size()) + part;
		start = end + 2;
	}
	return symbol + "11InstantiateEP8BMessage";
}


//! The instantiation function of `className` in one image, or null.
instantiation_func
LookUp(void* handle, const std::string& className)
{
	// The C name first: it survives any compiler's mangling.
	if (!className.empty() && className.find(':') == std::string::npos) {
		std::string name = "instantiate_" + className;
		if (void* symbol = dlsym(handle, name.c_str()))
			return (instantiation_func)symbol;
	}
	std::string mangled = MangledInstantiate(className);
	if (!mangled.empty()) {
		if (void* symbol = dlsym(handle, mangled.c_str()))
			return (instantiation_func)symbol;
	}
	return nullptr;
}


/*! Looks in the registered functions, the program with its libraries and
	the loaded add-ons; `*image` is the add-on it came from, or -1. The
	registry must be locked. */
instantiation_func
FindLoaded(InstantiationRegistry& registry, const std::string& className,
	image_id* image)
{
	*image = -1;
	auto found = registry.functions.find(className);
	if (found != registry.functions.end())
		return found->second;
	// RTLD_DEFAULT searches the program and its globally loaded libraries. Add-ons are opened
	// RTLD_LOCAL, so each one has to be searched through its own handle.
	if (instantiation_func function = LookUp(RTLD_DEFAULT, className))
		return function;
	for (size_t i = 0; i < registry.images.size(); i++) {
		if (instantiation_func function
				= LookUp(registry.images[i].handle, className)) {
			*image = (image_id)i + 1;
			return function;
		}
	}
	return nullptr;
}


/*! Loads the add-on of the program with `signature`: the program's own
	file when it is a shared object, else the "<program>.so" beside it
	(where a program keeps its add-on part). */
image_id
LoadAddOnOf(const char* signature)
{
	entry_ref ref;
	if (be_roster->FindApp(signature, &ref) != B_OK || ref.path() == nullptr)
		return B_ENTRY_NOT_FOUND;
	image_id image = load_add_on(ref.path());
	if (image < 0)
		image = load_add_on((std::string(ref.path()) + ".so").c_str());
	return image;
}


instantiation_func
Find(const char* className, const char* signature, image_id* image)
{
	if (className == nullptr || className[0] == '\0')
		return nullptr;
	InstantiationRegistry& registry = Registry();
	{
		std::lock_guard<std::mutex> guard(registry.lock);
		if (instantiation_func function
				= FindLoaded(registry, className, image))
			return function;
	}
	// The id returned by the load is not used. The second FindLoaded() searches every image,
	// including the new one, and sets *image from that.
	if (signature == nullptr || signature[0] == '\0'
		|| LoadAddOnOf(signature) < 0)
		return nullptr;
	std::lock_guard<std::mutex> guard(registry.lock);
	return FindLoaded(registry, className, image);
}

} // namespace


BArchivable::BArchivable()
{
}


BArchivable::BArchivable(BMessage* /*from*/)
{
}


BArchivable::~BArchivable()
{
}


status_t
BArchivable::Archive(BMessage* into, bool /*deep*/) const
{
	if (into == nullptr)
		return B_BAD_VALUE;
	// typeid(*this) gives the dynamic type. Any level that calls this Archive() therefore records
	// the most derived class name, and the scan below keeps that name to a single entry.
	std::string name = DemangledName(typeid(*this));
	const char* existing = nullptr;
	for (int32 i = 0; into->FindString("class", i, &existing) == B_OK; i++) {
		if (name == existing)
			return B_OK;
	}
	return into->AddString("class", name.c_str());
}


BArchivable*
BArchivable::Instantiate(BMessage* /*from*/)
{
	// errno is given a status code, not a system errno value.
	errno = B_BAD_VALUE;
	return nullptr;
}


bool
validate_instantiation(BMessage* from, const char* className)
{
	const char* name = nullptr;
	// A null message or a null className goes straight to the mismatch result.
	for (int32 i = 0; from != nullptr && className != nullptr
			&& from->FindString("class", i, &name) == B_OK; i++) {
		if (strcmp(name, className) == 0)
			return true;
	}
	errno = B_MISMATCHED_VALUES;
	return false;
}


status_t
register_instantiation_func(const char* className,
	instantiation_func function)
{
	if (className == nullptr || className[0] == '\0')
		return B_BAD_VALUE;
	InstantiationRegistry& registry = Registry();
	std::lock_guard<std::mutex> guard(registry.lock);
	if (function == nullptr)
		registry.functions.erase(className);
	else
		registry.functions[className] = function;
	return B_OK;
}


instantiation_func
find_instantiation_func(const char* className, const char* signature)
{
	image_id image;
	return Find(className, signature, &image);
}


BArchivable*
instantiate_object(BMessage* from, image_id* id)
{
	if (id != nullptr)
		*id = -1;
	if (from == nullptr) {
		errno = B_BAD_VALUE;
		return nullptr;
	}
	const char* signature = nullptr;
	// Without "add_on", Find() never loads an add-on.
	if (from->FindString("add_on", &signature) != B_OK)
		signature = nullptr;

	// The most derived class that can be made wins.
	const char* className = nullptr;
	// Only the first name that has a function is tried. If that function returns null, null is
	// returned at once, later names are not tried, and *id stays -1.
	for (int32 i = 0; from->FindString("class", i, &className) == B_OK; i++) {
		image_id image = -1;
		instantiation_func function = Find(className, signature, &image);
		if (function == nullptr)
			continue;
		BArchivable* object = function(from);
		if (object != nullptr && id != nullptr)
			*id = image;
		return object;
	}
	// Reached when no name had a function, which includes an archive with no "class" at all.
	errno = B_BAD_TYPE;
	return nullptr;
}


BArchivable*
instantiate_object(BMessage* from)
{
	return instantiate_object(from, nullptr);
}


image_id
load_add_on(const char* path)
{
	if (path == nullptr || path[0] == '\0')
		return B_BAD_VALUE;
	// Canonicalizing the path maps one file reached through links or ".." to a single image.
	char* real = realpath(path, nullptr);
	if (real == nullptr)
		return B_ENTRY_NOT_FOUND;
	std::string canonical = real;
	free(real);

	InstantiationRegistry& registry = Registry();
	std::lock_guard<std::mutex> guard(registry.lock);
	for (size_t i = 0; i < registry.images.size(); i++) {
		if (registry.images[i].path == canonical)
			return (image_id)i + 1;
	}
	// RTLD_NOW resolves every symbol at load time, so an add-on with missing symbols fails here
	// and not later. RTLD_LOCAL keeps its symbols out of the global search.
	void* handle = dlopen(canonical.c_str(), RTLD_NOW | RTLD_LOCAL);
	if (handle == nullptr)
		return B_BAD_IMAGE_ID;
	registry.images.push_back(AddOnImage { canonical, handle });
	// The id is the new size: the third add-on gets 3. Ids therefore start at 1 and cannot be
	// confused with -1 or a negative error.
	return (image_id)registry.images.size();
}


status_t
get_image_symbol(image_id image, const char* name, void** location)
{
	if (name == nullptr || location == nullptr)
		return B_BAD_VALUE;
	InstantiationRegistry& registry = Registry();
	std::lock_guard<std::mutex> guard(registry.lock);
	// Ids outside 1..size are rejected before the list is indexed.
	if (image < 1 || (size_t)image > registry.images.size())
		return B_BAD_IMAGE_ID;
	void* symbol = dlsym(registry.images[image - 1].handle, name);
	if (symbol == nullptr)
		return B_ENTRY_NOT_FOUND;
	*location = symbol;
	return B_OK;
}
