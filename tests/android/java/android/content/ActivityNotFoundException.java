package android.content;

// Test stand-in: what startActivity throws when no app handles an intent.
public class ActivityNotFoundException extends RuntimeException {
  public ActivityNotFoundException() {}

  public ActivityNotFoundException(String name) {
    super(name);
  }
}
