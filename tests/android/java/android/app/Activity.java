package android.app;

import android.content.ActivityNotFoundException;
import android.content.Intent;

// Test stand-in: there is no system here to route an intent to.
public class Activity {
  public void startActivity(Intent intent) {
    throw new ActivityNotFoundException("No Activity found to handle " + intent);
  }

  public Object getSystemService(String name) {
    return null;
  }
}
