/*
 * BBox: a frame that groups other views, with an optional label (a text,
 * or any view) set into its top edge.
 */
#ifndef _BOX_H
#define _BOX_H

#include <interface/View.h>
#include <support/String.h>

class BBox : public BView {
public:
							BBox(BRect frame, const char* name = nullptr,
								uint32 resizingMode = B_FOLLOW_LEFT
									| B_FOLLOW_TOP,
								uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS
									| B_NAVIGABLE_JUMP,
								border_style border = B_FANCY_BORDER);
	//! Deletes the label view with the other children.
	virtual					~BBox();

	//! Takes the parent's background colour.
	virtual void			AttachedToWindow();
	virtual void			Draw(BRect updateRect);
	virtual void			FrameResized(float width, float height);

	void					SetBorder(border_style border);
	border_style			Border() const;

	//! A text label (null for none); removes and deletes a label view.
	void					SetLabel(const char* label);
	/*! Makes `view` the label (the box takes it over, deleting a previous
		label view); null for none. */
	status_t				SetLabel(BView* view);
	//! The text label, or null when there is none (or it is a view).
	const char*				Label() const;
	BView*					LabelView() const;

	//! The area inside the border, under the label (view coordinates).
	BRect					InnerFrame() const;
	//! Where the border is drawn (view coordinates).
	BRect					BorderFrame() const;

private:
	float					_TopInset() const;
	void					_PlaceLabelView();

	BString					fLabel;
	BView*					fLabelView;
	border_style			fBorder;
};

#endif // _BOX_H
