package android.os;

// Test stand-in: only the type, so an Intent can carry an Intent as an extra.
public interface Parcelable {}
