// The report text and saving live here.
