// Keeps the shared test-support library non-empty whatever helpers it holds.
