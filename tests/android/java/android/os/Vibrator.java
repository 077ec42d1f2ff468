package android.os;

// Test stand-in: the system's vibrator service; this one has no motor.
public class Vibrator {
  public void vibrate(long milliseconds) {}
}
