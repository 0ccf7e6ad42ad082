#include "core/makefile/MakefileTemplate.h"

// Kept as a raw text so that it reads here as it reads in a makefile.
const char* const kMakefileTemplate = R"orvane(## ****************************************** ## 
## Orvane Generic Makefile v3.0-internal		  ## 
##
## Fill in the top section of this makefile and leave the rest alone:
## the makefile engine included at the end knows how to build
## applications, shared libraries, add-ons and static libraries from the
## variables set here. Forgewright writes this file from the project; edit
## the project rather than this file, or your changes are overwritten the
## next time the project is built.
##
## Values with blanks in file names carry a backslash before each blank;
## a "#" inside a value is written as "\#" and a "$" as "$$". Defines,
## flags and extra build steps are makefile text, kept as they were typed:
## they are assigned with "=", so that references such as
## $(shell pkg-config --cflags zlib) or $(OBJ_DIR) are expanded where the
## engine uses them, with every variable of this file known.

## Application Specific Settings ---------------------------------------------

# The name of the binary: the program, library or add-on that is built.
NAME := $PROJECT_NAME

# The type of binary, one of:
#	APP:	an application
#	SHARED:	a shared library
#	ADDON:	an add-on (a shared object loaded at run time)
#	STATIC:	a static library (an archive)
#	DRIVER:	a kernel driver
#	MODULE:	a kernel module
#	DECOR:	a window decorator
# Drivers, modules and decorators cannot be built on this system; the
# engine stops with a message for them.
TYPE := $TYPE

# The source files to compile, relative to this makefile's folder (or
# absolute). C (.c), C++ (.cpp, .cc, .cxx) and assembly (.s, .S) files are
# accepted; objects of sources in other folders, "../" ones included, stay
# inside OBJ_DIR. Editors find the list between the markers below.
#%{ 
# @src->@ 
SRCS := $SRCS_FILES
# The compiled resource files (.rsrc) to add to the binary.
RSRCS := $RSRCS_FILES
# The resource definition files (.rdef) to compile and add.
RDEFS := $RDEFS_FILES
# @<-src@ 
#%} 

# The libraries to link. A plain name (for example "m" or "pthread")
# becomes -l<name>; a name with a "/", or an existing file, is linked as
# that file; "libfoo.so" or "libfoo.a" that is not a file here is looked
# up by its file name on the library path.
LIBS := $LIBS

# Folders searched for the libraries, besides the system's own.
LIBPATHS := $LIBPATHS

# Folders searched for headers included with angle brackets (-I).
SYSTEM_INCLUDE_PATHS := $SYSTEM_INCLUDE_PATHS

# Folders searched for headers included with double quotes (-iquote).
LOCAL_INCLUDE_PATHS := $LOCAL_INCLUDE_PATHS

# How much the compiler optimises: NONE, SOME or FULL.
OPTIMIZE := $OPTIMIZE

# Preprocessor definitions, for example "DEBUG=1 USE_CACHE"; each becomes
# -D<definition>.
DEFINES = $DEFINES

# Compiler warnings: NONE (no warnings), ALL (every common warning), or
# empty for the compiler's default.
WARNINGS := $WARNINGS

# TRUE to keep symbols (debugging information) in the binary.
SYMBOLS := $SYMBOLS

# TRUE to build for the debugger: full debugging information and no
# optimisation, so that every line can be stepped through.
DEBUGGER := $DEBUGGER

# Further options for the compiler, passed as written.
COMPILER_FLAGS = $COMPILER_FLAGS

# Further options for the linker, passed as written.
LINKER_FLAGS = $LINKER_FLAGS

# Options for flex and bison, for projects that generate scanners and
# parsers in their extra build steps.
FLEX_FLAGS = $FLEX_FLAGS
BISON_FLAGS = $BISON_FLAGS

# The version of the binary, as the package shows it.
APP_VERSION := $APP_VERSION

# Where a driver would be published; kept for projects that carry it.
DRIVER_PATH := $DRIVER_PATH

# The folder for the object and dependency files ("_objects" normally).
OBJ_DIR := $OBJ_DIR

# The folder the binary is written to ("." for this makefile's folder).
TARGET_DIR := $TARGET_DIR

# true to see every command make runs; empty for a short line per file.
CHATTY := $CHATTY

# Where "make install" puts the binary, below the system's root folder.
BOOTREL_INSTALL_DIR := $BOOTREL_INSTALL_DIR
INSTALL_DIR := /boot/$(BOOTREL_INSTALL_DIR)

# Reserved for the name of another makefile to include; unused.
MAKEFILE := $MAKEFILE

# TRUE when the package makes links in the system menu, and the menu
# folder they go into.
MENU_LINKS := $MENU_LINKS
APP_MENU := $APP_MENU

# Empty to keep dependency files, so that changing a header recompiles
# the sources that include it; false to do without them.
DODEPS := $DODEPS

# The icon of the binary (an SVG file).
SVG_ICON := $SVG_ICON

# Custom build steps, run one line after another once the binary is
# built; make syntax applies ($@ is the binary). Steps of several lines
# are written as a define block.
EXTRA_BUILD_STEPS = $EXTRA_BUILD_STEPS

# Further files every object depends on (for example generated headers).
EXTRA_DEPS := $EXTRA_DEPS

##############################################################################
##                                                                          ##
##   Settings specific to the Orvane system                                 ##
##                                                                          ##
##############################################################################

# Libraries built from source with the binary, shared and static.
SRC_LIBS_SHARED := $SRC_LIBS_SHARED
SRC_LIBS_STATIC := $SRC_LIBS_STATIC

# The screenshot shown by the package.
SCREENSHOT := $SCREENSHOT

# The category of the package (for example Games or Development).
ORVANE_CATEGORY := $ORVANE_CATEGORY

# The package file (.zip) made from the built binary.
PACKAGE := $PACKAGE

# true when the binary is a component of a larger package.
IS_COMPONENT := $IS_COMPONENT

# Empty when installing the package is optional; false when it is not.
OPTIONAL := $OPTIONAL

# The locale (dictionary) files and the folder that holds them.
LANG_FILES := $LANG_FILES
LANG_FILES_DIR := $LANG_FILES_DIR

## Include the makefile engine, which does all the work. ---------------------
$WHICH_ENGINE$

)orvane";
