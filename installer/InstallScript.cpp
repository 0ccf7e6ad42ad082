#include "InstallScript.h"

#include "RunProgram.h"

#include <string.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

const char* kTargetVariable = "ORVANE_INSTALL_TARGET=";

} // namespace


status_t
run_install_script(const char* path, const BString& script,
	const char* target, int32* exitStatus)
{
	std::string variable = std::string(kTargetVariable) + target;
	std::vector<const char*> environment;
	size_t prefixLength = strlen(kTargetVariable);
	for (char** entry = environ; entry != nullptr && *entry != nullptr;
			entry++) {
		if (strncmp(*entry, kTargetVariable, prefixLength) != 0)
			environment.push_back(*entry);
	}
	environment.push_back(variable.c_str());
	environment.push_back(nullptr);

	// The kernel reads the "#!" line itself; a script without one is the
	// shell's, as the shell would take it.
	if (script.StartsWith("#!")) {
		const char* argv[] = { path, target, nullptr };
		return run_program(2, argv, environment.data(), exitStatus);
	}
	const char* argv[] = { "/bin/sh", path, target, nullptr };
	return run_program(3, argv, environment.data(), exitStatus);
}
