/*
 * One full redraw of a 640×480 window holding 40 lines of text and 80
 * lines, on the headless display: invalidate, let the window's thread run
 * the Draw() hooks and present, wait until it is done. Beside it, the same
 * picture drawn straight with cairo and pango into an image surface, which
 * is what the kit costs on top of.
 */
#include <app/Message.h>
#include <app/Messenger.h>
#include <interface/HeadlessDisplay.h>
#include <interface/View.h>
#include <interface/Window.h>

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <stdio.h>
#include <stdlib.h>

namespace {

const int kTextLines = 40;
const int kLines = 80;


class TextAndLinesView : public BView {
public:
	TextAndLinesView(BRect frame)
		:
		BView(frame, "bench", B_FOLLOW_ALL, B_WILL_DRAW)
	{
		SetViewColor(255, 255, 255);
	}

	virtual void Draw(BRect /*updateRect*/)
	{
		char text[80];
		SetHighColor(0, 0, 0);
		for (int i = 0; i < kTextLines; i++) {
			snprintf(text, sizeof(text), "Line %d: the quick brown fox jumps "
				"over the lazy dog", i);
			DrawString(text, BPoint(4, 12 + i * 12));
		}
		for (int i = 0; i < kLines; i++) {
			SetHighColor(i * 3, 80, 200 - i * 2);
			StrokeLine(BPoint(330, i * 6), BPoint(639, 479 - i * 6));
		}
	}
};


void
BM_WindowFrame(benchmark::State& state)
{
	setenv("ORVANE_DISPLAY", "headless", 1);
	BWindow* window = new BWindow(BRect(0, 0, 639, 479), "bench",
		B_TITLED_WINDOW, 0);
	BView* view = new TextAndLinesView(window->Bounds());
	window->AddChild(view);
	window->Show();
	BPrivate::HeadlessDisplay::Sync(window);
	for (auto _ : state) {
		window->Lock();
		view->Invalidate();
		window->Unlock();
		// The round trip ends after the redraw the invalidation asked for.
		BMessage reply;
		BMessenger(window).SendMessage('_SYN', &reply);
	}
	window->Lock();
	window->Quit();
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();


void
BM_RawCairoFrame(benchmark::State& state)
{
	cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
		640, 480);
	cairo_t* cairo = cairo_create(surface);
	PangoLayout* layout = pango_cairo_create_layout(cairo);
	PangoFontDescription* font = pango_font_description_from_string(
		"DejaVu Sans 12px");
	pango_layout_set_font_description(layout, font);
	char text[80];
	for (auto _ : state) {
		cairo_set_source_rgb(cairo, 1, 1, 1);
		cairo_paint(cairo);
		cairo_set_source_rgb(cairo, 0, 0, 0);
		for (int i = 0; i < kTextLines; i++) {
			snprintf(text, sizeof(text), "Line %d: the quick brown fox jumps "
				"over the lazy dog", i);
			pango_layout_set_text(layout, text, -1);
			cairo_move_to(cairo, 4, 12 + i * 12);
			pango_cairo_show_layout_line(cairo,
				pango_layout_get_line_readonly(layout, 0));
		}
		cairo_set_line_width(cairo, 1);
		for (int i = 0; i < kLines; i++) {
			cairo_set_source_rgb(cairo, i * 3 / 255.0, 80 / 255.0,
				(200 - i * 2) / 255.0);
			cairo_move_to(cairo, 330.5, i * 6 + 0.5);
			cairo_line_to(cairo, 639.5, 479 - i * 6 + 0.5);
			cairo_stroke(cairo);
		}
		cairo_surface_flush(surface);
	}
	pango_font_description_free(font);
	g_object_unref(layout);
	cairo_destroy(cairo);
	cairo_surface_destroy(surface);
}
BENCHMARK(BM_RawCairoFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
