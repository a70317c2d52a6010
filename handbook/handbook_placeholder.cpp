// The handbook connection lives here.
