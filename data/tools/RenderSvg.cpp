// Draws an SVG picture into a PNG file of a given size, turned about its
// centre by a number of degrees: the build makes the installer's images
// with it. Usage: orvane_render_svg <in.svg> <out.png> <width> <height>
// [<degrees>]

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>

int
main(int argc, char** argv)
{
	if (argc != 5 && argc != 6) {
		fprintf(stderr, "usage: %s <in.svg> <out.png> <width> <height> "
			"[<degrees>]\n", argv[0]);
		return 2;
	}
	int width = atoi(argv[3]);
	int height = atoi(argv[4]);
	double degrees = argc == 6 ? atof(argv[5]) : 0;
	if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
		fprintf(stderr, "%s: bad size %sx%s\n", argv[0], argv[3], argv[4]);
		return 2;
	}

	GError* error = nullptr;
	RsvgHandle* handle = rsvg_handle_new_from_file(argv[1], &error);
	if (handle == nullptr) {
		fprintf(stderr, "%s: cannot read %s: %s\n", argv[0], argv[1],
			error != nullptr ? error->message : "unknown error");
		g_clear_error(&error);
		return 1;
	}

	// Drawn upright first and turned afterwards: the SVG library refuses
	// some turned canvases.
	cairo_surface_t* upright = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		width, height);
	cairo_t* cairo = cairo_create(upright);
	RsvgRectangle viewport = { 0, 0, (double)width, (double)height };
	bool drawn = rsvg_handle_render_document(handle, cairo, &viewport,
		&error);
	cairo_destroy(cairo);
	g_object_unref(handle);
	if (!drawn) {
		fprintf(stderr, "%s: cannot draw %s: %s\n", argv[0], argv[1],
			error != nullptr ? error->message : "unknown error");
		g_clear_error(&error);
		cairo_surface_destroy(upright);
		return 1;
	}

	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		width, height);
	cairo = cairo_create(surface);
	cairo_translate(cairo, width / 2.0, height / 2.0);
	cairo_rotate(cairo, degrees * M_PI / 180);
	cairo_translate(cairo, -width / 2.0, -height / 2.0);
	cairo_set_source_surface(cairo, upright, 0, 0);
	cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_BEST);
	cairo_paint(cairo);
	cairo_destroy(cairo);
	cairo_surface_destroy(upright);

	// Written beside the target first, so a failed run leaves no half file
	// that the build would take for done.
	std::string partial = std::string(argv[2]) + ".part";
	cairo_status_t status = cairo_surface_write_to_png(surface,
		partial.c_str());
	cairo_surface_destroy(surface);
	if (status != CAIRO_STATUS_SUCCESS
		|| rename(partial.c_str(), argv[2]) != 0) {
		fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
		remove(partial.c_str());
		return 1;
	}
	return 0;
}
