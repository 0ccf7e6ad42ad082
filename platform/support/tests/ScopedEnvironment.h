/*
 * Sets (or, with a null value, clears) an environment variable for the
 * life of the object and puts the old value back afterwards.
 */
#ifndef _TESTS_SCOPED_ENVIRONMENT_H
#define _TESTS_SCOPED_ENVIRONMENT_H

#include <stdlib.h>

#include <string>

class ScopedEnvironment {
public:
	ScopedEnvironment(const char* name, const char* value)
		:
		fName(name)
	{
		const char* old = getenv(name);
		fHadValue = old != nullptr;
		if (fHadValue)
			fOld = old;
		if (value != nullptr)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}

	~ScopedEnvironment()
	{
		if (fHadValue)
			setenv(fName.c_str(), fOld.c_str(), 1);
		else
			unsetenv(fName.c_str());
	}

	ScopedEnvironment(const ScopedEnvironment&) = delete;
	ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
	std::string fName;
	std::string fOld;
	bool fHadValue;
};

#endif // _TESTS_SCOPED_ENVIRONMENT_H
