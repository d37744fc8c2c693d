// edits
